#pragma once
// The lesson half of Main: opens a lesson through the progress gate, walks it through its steps
// (three stories, recognition, writing, review, two games), asks the content server for every
// step's package, loads it under the loading overlay and hands it to the item router, places the
// return and continue buttons, offers the exit prompt, rates the games and tears every step down.
//
// Its code is split by concern:
//   MainPlayerGate.cpp      lesson button taps, the progress gate, the frontier rule, next lesson
//   MainPlayerStory.cpp     the story road: answer, download, playing to the end
//   MainPlayerSteps.cpp     continue, the content requests and answers, the writing auto-advance
//   MainPlayerOverlay.cpp   the loading overlay, the navigation buttons, the exit prompt, and
//                           the way back after a step's request or package failed
//   MainPlayerDispatch.cpp  a loaded package on the screen, and its activity (the item router)
//   MainPlayerResults.cpp   game results, stars panel, study record, lesson-end box
//   MainPlayerTeardown.cpp  both forms of the step teardown, back to the map
//
// Everything the lesson still has in flight (requests, story and package loads, the writing
// timer) is held here and dropped by the leaving teardown, so nothing of a left lesson acts.

#include "activity/GameResult.h"
#include "player/ItemRouter.h"
#include "runtime/net/Http.h"
#include "runtime/scene/Timer.h"
#include "shell/Halves.h"
#include "shell/Rows.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

class Activity;
class CustomEvent;
class LoaderExample;
class Main;
class URLLoaderExample;
class URLRequestExample;
struct MainFields;

class MainPlayer : public PlayerHalf {
public:
    explicit MainPlayer(Main& main);
    ~MainPlayer() override;

    // --- the three operations the shell calls ---------------------------------------------
    void mc_button(rt::PointerEvent& e) override;
    void button_false() override;
    // The leaving form of the teardown (back to the map, exit, account switch).
    void removeChild_function() override;

    // --- opening and the gate ---------------------------------------------------------------
    void _hand_ulr(CustomEvent& e);
    void LoadtheVideo(const std::string& courseId, int storyType);
    void mc_button_mc_reminder(rt::PointerEvent& e);
    void onClick_btn1(rt::PointerEvent& e); // next lesson
    void nextLesson();

    enum class Gate { Open, Reminder, Nothing };
    // The gate for lesson n, with the server record as the server sent it (empty before any),
    // f the local frontier and p the lesson opened last.
    static Gate progressGate(int n, const std::optional<std::string>& record, std::optional<int> f, int p);
    // The frontier after the second game of lesson n was finished.
    static std::optional<int> frontierAfter(int n, std::optional<double> r, std::optional<int> f);
    // The lesson number of a button's name: its second and third characters ("a7" 7, "a12" 12).
    static std::optional<int> lessonOfName(const std::string& name);

    // --- the story road -----------------------------------------------------------------------
    void _hand_ulr_2(CustomEvent& e);
    void video_addChild(const std::string& url);
    void percentage(CustomEvent& e);
    void addChild_swf(CustomEvent& e);
    void onFrame(rt::Event& e);

    // --- steps, requests, packages ------------------------------------------------------------
    void clickHandler(rt::PointerEvent& e);
    void doClearance();
    void addChild_Swf(const std::string& pathWord, const std::string& courseId);
    void _hand_ulr_swf(CustomEvent& e);
    void addChild_new_Swf(const std::string& url);
    void _hand_swf(CustomEvent& e);
    void _hand_write(CustomEvent& e);
    void myDelayedFunction_hehe_1();

    // --- overlay, buttons, exit prompt --------------------------------------------------------
    void addChild_tempo();
    void onFrame_tempo(rt::Event& e);
    void button();
    void onClick_btn_btn_return(rt::PointerEvent& e);
    void onClick_btn2(rt::PointerEvent& e); // back to the map
    // A step's request ended with nothing taken from it, or its package failed: the way back.
    void onRequestEnded(rt::Event& e);
    void onLoadFailed(rt::ErrorEvent& e);

    // --- the item router ----------------------------------------------------------------------
    void _hand_SWF(CustomEvent& e);
    // Tests and later tables may route activities elsewhere; the default is makeActivity().
    void setActivityFactory(ActivityFactory factory) { activityFactory_ = std::move(factory); }

    // --- results ----------------------------------------------------------------------------
    void _hand_Game(CustomEvent& e);
    void onClick_mc_win(rt::PointerEvent& e);
    void onClick_mc_win_jies(rt::PointerEvent& e);
    void onStudyRecordAnswer(rt::Event& e);
    void onStudyRecordError(rt::ErrorEvent& e);

    // --- what tests and the shell may read --------------------------------------------------
    const std::shared_ptr<URLRequestExample>& storyRequest() const { return _URL_video; }
    const std::shared_ptr<URLRequestExample>& contentRequest() const { return _URL_swf; }
    const std::shared_ptr<URLLoaderExample>& storyLoader() const { return url_Loader; }
    const std::shared_ptr<LoaderExample>& packageLoader() const { return _Loader; }
    const std::shared_ptr<Activity>& recognitionPanel() const { return Recognize; }
    const ContentRows& writingList() const { return write_Obj; }
    bool autoAdvancePending() const { return intervalId_hehe.active(); }
    bool continueBackForThirdStory() const { return Mc_5_false; }
    std::size_t activityCount() const { return activities_.size(); }

    // The path words of the letter and writing lists.
    const std::string system = "system/letter";
    const std::string _write = "system/write";

private:
    enum class Teardown { InLesson, Leaving };
    void teardown(Teardown form);

    // Lesson buttons deaf and without their click handler, swiping off.
    void mapOff();
    void showReminder();
    // The course id of the lesson's row (_obj[target_id]); empty, with a log line, when the row
    // is gone or its id is no plain id.
    std::optional<std::string> courseId();
    // The index of the first course row whose digits are n, and its id.
    std::optional<std::pair<int, std::string>> courseRowOf(int n);
    int storyType() const;
    void setStoryType(int type);
    void postStory(int storyType);
    void postKind(int kind);
    void continueStep();
    void showReturnPrompt();
    void stepFailed();
    // The request's end counts as a failure of the step until its answer is taken.
    void awaitAnswer(URLRequestExample& request);
    void answerTaken(rt::EventDispatcher* request);
    void showProgress(int value);
    void stopStory();
    // What an activity of this lesson is made with: its package root, the screen, the loop, the library.
    ActivitySite siteFor(ActivityKind kind, int item, const rt::DisplayObjectPtr& root) const;
    void wire(ActivityKind kind, int item, const rt::DisplayObjectPtr& root);
    void postStudyRecord(const GameResult& r, int stars);
    void log(const std::string& line) const;

    Main& main_;
    MainFields& f_;

    std::shared_ptr<URLRequestExample> _URL_video; // the current story request
    std::shared_ptr<URLRequestExample> _URL_swf;   // the current list or content-kind request
    std::shared_ptr<URLLoaderExample> url_Loader;  // loader of the current story package
    std::shared_ptr<LoaderExample> _Loader;        // loader and holder of the step's package
    std::shared_ptr<Activity> Recognize;           // the recognition panel of the step
    ContentRows write_Obj;                         // the writing list, in writing order
    rt::TimerHandle intervalId_hehe;               // the pending writing auto-advance
    bool Mc_5_false = false;                       // continue goes back to its place (third story)

    // Every activity made since start, by (kind, lesson, item): a new one replaces the one of the
    // same lesson and item, and the teardown calls remFunction() on all of them in this order
    // (reviews by lesson, games by lesson and game, then the tracers).
    using ActivityKey = std::tuple<int, int, int>;
    std::map<ActivityKey, std::shared_ptr<Activity>> activities_;
    ActivityFactory activityFactory_;
};
