// Start-up and re-entry of the shell: init() with its steps, keep-awake, the end of the login
// cover, and the login component of the first start.

#include "shell/MainShell.h"

#include "activity/CustomEvent.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Runtime.h"
#include "shell/CourseMapControls.h"
#include "shell/GameWeChat.h"
#include "shell/Girl.h"
#include "shell/Main.h"
#include "shell/McUserSettings.h"
#include "shell/RecordText.h"
#include "shell/ScreenLayout.h"

MainShell::MainShell(Main& main) : main_(main) {}

MainShell::~MainShell() = default;

void MainShell::init()
{
    MainFields& f = main_.fields();

    // 1. Our stage never scales or centres its content: one unit is one device pixel and (0, 0)
    //    is the screen's top left corner, which is the display mode the layout expects.

    // 2, 3. The login screen shows; the cover's parts rest on frame 1.
    rt::setVisible(main_, "btn_register", true);
    rt::restOnFrame1(main_, "mc_activate.btn3");
    rt::restOnFrame1(main_, "mc_activate.btn2");

    // 4. The state of a lesson and of the map starts afresh; the account, the server record, the
    //    local frontier, the lesson opened last and the course-list request stay.
    f.mc_x_mouseX = 0;
    f.s_x_mouseX = 0;
    f._obj.clear();
    f._obj_video.clear();
    f.obj_mc.reset();
    f.obj_DisplayObject.reset();
    f.target_id = 0;
    main_.resetLesson();
    f.guiSize = {};
    f.deviceSize = {};
    f.appScale = 0;
    f.appScale2 = 0;
    f.delay_hehe = 1000;

    // 5. One resize listener for the whole run, however often init runs.
    main_.displayStage()->addEventListener(rt::Event::RESIZE, this, &MainShell::onResize);
    handleResize();

    // 6. Dialogs, overlay and navigation hidden; a new debug log; the update prompt hidden.
    for (const char* path : {"mc_win.Linkendbounces", "mc_win.Exitpromptbox", "mc_reminder", "mc_win", "btn_mc_tempo"})
        rt::setVisible(main_, path, false);
    main_.playerHalf().button_false();
    f._girl = std::make_shared<Girl>();
    rt::setVisible(main_, "mc_update", false);

    // 7. The map is deaf until a landing answer (or the re-entry below) opens it.
    coursemap::setButtonsTakeInput(main_, false);

    // 8. A landing answer has come in this run: back from a lesson. Otherwise the first start.
    if (f.Mc_obj && !f.Mc_obj->empty())
        reEntry();
    else
        firstStart();

    // 9.
    functionkeepAwake(true);
}

void MainShell::firstStart()
{
    rt::setVisible(main_, "mc_activate", true);
    startLogin();
}

void MainShell::startLogin()
{
    MainFields& f = main_.fields();
    auto login = std::make_shared<GameWeChat>(main_.runtime(), main_.settings());
    f.gameweChat = login;
    login->Game_WeChat(rt::childAs<rt::DisplayObjectContainer>(main_, "btn_register"));
    main_.addChild(login);
    login->addEventListener(CustomEvent::LANDING, this, &MainShell::hand_complete);
}

void MainShell::reEntry()
{
    MainFields& f = main_.fields();
    rt::setVisible(main_, "mc_activate", false);
    rt::setVisible(main_, "btn_register", false);
    coursemap::setButtonsTakeInput(main_, true);

    const auto record = record::numberOf(f.lastRecord_courseId);
    if (record::allDone(f.lastRecord_courseId)) {
        f.mc_x_mouseX = 0;
        lastRecord_courseId_button(0);
    }

    StartHandler();

    // The local frontier wins only while it lies beyond the record and no lesson beyond it was
    // opened; otherwise the lighting of the layout pass stands.
    const auto frontier = f.lastRecord_courseId_Mc;
    if (frontier && f.Accesstocourse <= *frontier && record::lessThan(record, *frontier) && *frontier < 25)
        highlight_course(frontier);
}

void MainShell::functionkeepAwake(bool on)
{
    main_.runtime().device().setKeepAwake(on);
    if (on)
        rt::trace("保持清醒状态");
}

void MainShell::watchCoverParts()
{
    for (const char* path : {"mc_activate.btn3", "mc_activate.btn2"})
        if (auto part = rt::childAs<rt::Clip>(main_, path)) {
            part->gotoAndPlay(1);
            part->addEventListener(rt::Event::ENTER_FRAME, this, &MainShell::onframe_mc_activate);
        }
}

void MainShell::onframe_mc_activate(rt::Event& e)
{
    auto* part = dynamic_cast<rt::Clip*>(e.currentTarget);
    if (!part || part->currentFrame() != part->totalFrames())
        return;
    // The first part to finish takes the whole cover away; the other plays on, hidden, to its end.
    rt::setVisible(main_, "mc_activate", false);
    part->stop();
    part->removeEventListener(rt::Event::ENTER_FRAME, this, &MainShell::onframe_mc_activate);
}
