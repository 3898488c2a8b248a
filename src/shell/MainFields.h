#pragma once
// The fields of `Main` that both halves read or write. A plain struct: the shell half and the
// lesson half each hold a reference to the one instance that `Main` owns.

#include "runtime/base/Geometry.h"
#include "runtime/scene/DisplayObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/Rows.h"

class URLRequestExample;
class GameWeChat;
class Girl;

// The steps of a lesson, the values of `write_up`. In the lessons without writing, the step after
// recognition is the second story, and continue goes on from it by way of kReview to game 1.
namespace step {
constexpr int kFirstStory = 0;
constexpr int kRecognition = 1;
constexpr int kWriting = 2;
constexpr int kReview = 3;
constexpr int kSecondStory = 4;
constexpr int kGame1 = 5; // the third story plays at this step too, after game 1
constexpr int kGame2 = 6;
} // namespace step

struct MainFields {
    // Screen model.
    rt::Rect guiSize;
    rt::Rect deviceSize;
    double appScale = 0;
    double appScale2 = 0;
    bool Fullscreen_cellphone = false;
    bool ordinary_cellphone = false;

    // Account and progress. Unset texts are empty optionals.
    std::optional<std::string> Mc_obj;
    std::optional<std::string> WXunionid;
    std::optional<std::string> lastRecord_courseId;
    std::optional<int> lastRecord_courseId_Mc;
    int Accesstocourse = 0;

    // Content requests and the course list.
    std::shared_ptr<URLRequestExample> _URL;
    ContentRows _obj;       // the course list pulled with sendFlower()
    ContentRows _obj_video; // the story item of the current story request
    int target_id = 0;

    // Lesson steps.
    int write_up = step::kFirstStory;
    int writeVideo_int = 0;
    bool Firstletter = false;
    bool Game_1 = false;
    bool Game_2 = false;
    std::shared_ptr<rt::DisplayObject> obj_mc;
    std::shared_ptr<rt::DisplayObject> obj_DisplayObject;
    double delay_hehe = 1000;

    // Course map paging.
    int mc_x_mouseX = 0;
    double s_x_mouseX = 0;

    std::shared_ptr<Girl> _girl;
    std::shared_ptr<GameWeChat> gameweChat;
};
