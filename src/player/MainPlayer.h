#pragma once
// The lesson half of Main, in its first, smallest form: a tap on a lesson button passes the
// progress gate and posts the lesson's first story request (or shows the reminder); the lesson
// itself does not run yet. Hiding the navigation buttons and the step teardown act on what this
// form has: the loading overlay, the story request, swiping and the map's highlight.

#include "shell/Halves.h"

#include <memory>
#include <optional>
#include <string>

class CustomEvent;
class Main;
class URLRequestExample;

class MainPlayer : public PlayerHalf {
public:
    explicit MainPlayer(Main& main);
    ~MainPlayer() override;

    void mc_button(rt::PointerEvent& e) override;
    void button_false() override;
    // The leaving form of the teardown: what the lesson has in flight is dropped, swiping comes
    // back on and the local frontier is lit.
    void removeChild_function() override;

    void _hand_ulr(CustomEvent& e);               // the course list pulled at a tap
    void mc_button_mc_reminder(rt::PointerEvent& e); // the reminder's button
    void LoadtheVideo(const std::string& courseId, int storyType);

    // The progress gate for lesson n, with r the server record as a number (empty when it is
    // no number), f the local frontier and p the lesson opened last.
    enum class Gate { Open, Reminder, Nothing };
    static Gate progressGate(int n, std::optional<double> r, std::optional<int> f, int p);

    // The lesson number of a button's name: its second and third characters ("a7" 7, "a12" 12).
    static std::optional<int> lessonOfName(const std::string& name);

    const std::shared_ptr<URLRequestExample>& storyRequest() const { return _URL_video; }

private:
    void showReminder();

    Main& main_;
    std::shared_ptr<URLRequestExample> _URL_video; // the current story request
};
