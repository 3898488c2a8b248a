// The step sequence: continue, the content requests and their answers, the step's package under
// the loading overlay, and the writing step's move from one letter to the next.

#include "player/MainPlayer.h"

#include "activity/CustomEvent.h"
#include "player/ContentPaths.h"
#include "player/LoaderExample.h"
#include "runtime/base/Secrets.h"
#include "runtime/scene/Runtime.h"
#include "shell/Main.h"
#include "shell/RecordText.h"
#include "shell/URLRequestExample.h"

namespace {

constexpr int kFirstLessonWithoutWriting = 16;

} // namespace

void MainPlayer::clickHandler(rt::PointerEvent& e)
{
    auto* button = dynamic_cast<rt::DisplayObject*>(e.currentTarget);
    if (!button)
        return;
    if (button->name() == "btn_continue")
        continueStep();
    else if (button->name() == "btn_return")
        showReturnPrompt();
}

void MainPlayer::continueStep()
{
    // A story that has ended has asked for the next step's package already; until that package
    // is wired, continue would only race it with a request of its own, so it waits.
    if (f_.Firstletter || f_.Game_1 || f_.Game_2) {
        log("continue: the next step is on its way");
        return;
    }
    const bool noWriting = f_.Accesstocourse >= kFirstLessonWithoutWriting;

    // 1 to 3.
    button_false();
    doClearance();
    f_.write_up += 1;

    // 4. Lessons without writing and review: recognition leads to the second story, which
    //    leads to game 1.
    if (noWriting && f_.write_up == step::kWriting) {
        setStoryType(2);
        postStory(2);
    } else if (noWriting && f_.write_up == step::kReview) {
        setStoryType(3);
        f_.write_up = step::kGame1;
    }

    // 5. Requests already posted stay; swiping stays off.
    teardown(Teardown::InLesson);

    // 6.
    const auto id = courseId();
    if (!id)
        return;
    switch (f_.write_up) {
    case step::kRecognition: addChild_Swf(system, *id); break;
    case step::kWriting:
        addChild_Swf(_write, *id);
        // Without writing, the lesson waits for the second story; this list is no step's own.
        if (noWriting)
            answerTaken(_URL_swf.get());
        f_.writeVideo_int = 1;
        break;
    case step::kReview:
        setStoryType(2);
        postKind(storyType());
        break;
    case step::kSecondStory: postStory(storyType()); break;
    case step::kGame1: postKind(3); break;
    case step::kGame2: postKind(4); break;
    default: break;
    }
}

void MainPlayer::doClearance() { main_.runtime().device().requestGc(); }

void MainPlayer::addChild_Swf(const std::string& pathWord, const std::string& id)
{
    _URL_swf = std::make_shared<URLRequestExample>(content::listUrl(main_.settings().serverUrl, pathWord, id),
                                                   main_.runtime());
    _URL_swf->addEventListener(CustomEvent::FIRSTLETTER_SWF, this, &MainPlayer::_hand_ulr_swf);
    awaitAnswer(*_URL_swf);
}

void MainPlayer::postKind(int kind)
{
    const auto id = courseId();
    if (!id)
        return;
    _URL_swf = std::make_shared<URLRequestExample>(content::kindUrl(main_.settings().serverUrl, *id, kind),
                                                   main_.runtime());
    _URL_swf->addEventListener(CustomEvent::SENDCAR, this, &MainPlayer::_hand_ulr_swf);
    awaitAnswer(*_URL_swf);
}

namespace {

const nlohmann::json* letterVideoOf(const ContentRows& rows)
{
    const auto* row = rows.empty() ? nullptr : std::get_if<LetterRow>(&rows.front());
    return row ? &row->letterVideo : nullptr;
}

const nlohmann::json* fileOf(const ContentRows& rows)
{
    const auto* row = rows.empty() ? nullptr : std::get_if<FileItem>(&rows.front());
    return row ? &row->file : nullptr;
}

} // namespace

void MainPlayer::_hand_ulr_swf(CustomEvent& e)
{
    const auto* rows = e.data<ContentRows>();
    if (!rows)
        return;
    const std::string from = _URL_swf ? _URL_swf->myname : std::string();
    log("content answer of " + rt::clip(from) + ": " + std::to_string(rows->size()) + " rows");

    // The answer is routed by the step and the flags as they stand now; at most one test applies.
    const nlohmann::json* address = nullptr;
    if ((letterVideoOf(*rows) && f_.write_up == step::kRecognition) || f_.Firstletter) {
        address = letterVideoOf(*rows);
        f_.write_up = step::kRecognition;
    } else if (f_.write_up == step::kWriting) {
        write_Obj = *rows;
        const auto k = static_cast<std::size_t>(f_.writeVideo_int);
        const auto* row = k >= 1 && k <= write_Obj.size() ? std::get_if<WriteRow>(&write_Obj[k - 1]) : nullptr;
        address = row ? &row->writeVideo : nullptr;
    } else if (f_.write_up == step::kReview) {
        address = fileOf(*rows);
    } else if (f_.write_up == step::kGame1 || f_.Game_1) {
        address = fileOf(*rows);
        f_.write_up = step::kGame1;
    } else if (f_.write_up == step::kGame2 || f_.Game_2) {
        address = fileOf(*rows);
        f_.write_up = step::kGame2;
    }
    if (!address) {
        log("content answer of " + rt::clip(from) + " names no package for step " + std::to_string(f_.write_up));
        return;
    }
    const auto url = content::packageAddressOf(*address);
    if (!url) {
        log("content answer of " + rt::clip(from) + ": " + rt::clip(record::jsonToText(*address)) +
            " is no web address; not loaded");
        return;
    }
    answerTaken(e.currentTarget);
    addChild_new_Swf(*url);
}

void MainPlayer::addChild_new_Swf(const std::string& url)
{
    // 1. Off the screen, the previous package is unloaded and stopped.
    if (_Loader) {
        if (_Loader->parent())
            main_.removeChild(_Loader);
        _Loader->removeChild_loader();
        _Loader.reset();
    }
    // 2. The holder goes on the screen once its package is in (the item router puts it there).
    _Loader = std::make_shared<LoaderExample>(main_.runtime(), main_.library());
    _Loader->addEventListener(CustomEvent::PERCENTAGE, this, &MainPlayer::_hand_swf);
    _Loader->addEventListener(CustomEvent::_SWF, this, &MainPlayer::_hand_SWF);
    _Loader->addEventListener(rt::Event::IO_ERROR, this, &MainPlayer::onLoadFailed);
    _Loader->url = url;
    _Loader->Play_init();
    // 3.
    addChild_tempo();
}

void MainPlayer::_hand_swf(CustomEvent& e)
{
    const int* value = e.data<int>();
    if (!value)
        return;
    log("package: " + std::to_string(*value) + "%");
    showProgress(*value);
}

void MainPlayer::_hand_write(CustomEvent& e)
{
    if (const auto* text = e.data<std::string>())
        log("write: " + rt::clip(*text));
    else
        log("write");
    // A second report restarts the wait rather than leaving an earlier timer running unheld.
    intervalId_hehe.cancel();
    intervalId_hehe = main_.runtime().setTimeout(f_.delay_hehe,
                                                 rt::whileAlive(*this, [this] { myDelayedFunction_hehe_1(); }));
}

void MainPlayer::myDelayedFunction_hehe_1()
{
    f_.writeVideo_int += 1;
    const auto k = static_cast<std::size_t>(f_.writeVideo_int);
    if (k < 1 || k > write_Obj.size())
        return; // the last letter: the step waits for continue
    const auto* row = std::get_if<WriteRow>(&write_Obj[k - 1]);
    const auto url = row ? content::packageAddressOf(row->writeVideo) : std::nullopt;
    if (!url) {
        log("writing item " + std::to_string(k) + " names no web address; not loaded");
        return;
    }
    addChild_new_Swf(*url);
}
