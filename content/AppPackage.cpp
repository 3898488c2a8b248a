#include "AppPackage.h"

#include "Art.h"

#include "runtime/package/Wav.h"

#include <algorithm>
#include <cmath>

namespace content {

Child place(const std::string& name, const std::string& symbol, double x, double y)
{
    Child c;
    c.name = name;
    c.symbol = symbol;
    c.x = x;
    c.y = y;
    return c;
}

PackageBuilder AppPackage::make()
{
    PackageBuilder b(ROOT, 24);
    AppPackage app(b);

    // Stacking order, bottom first: the map, its buttons and menu, the login cover and screen
    // over them, the update prompt over the login, then the lesson half's layers.
    std::vector<Child> root = app.courseMap();
    for (auto& c : app.lessonButtons())
        root.push_back(std::move(c));
    for (auto& c : app.menu())
        root.push_back(std::move(c));
    root.push_back(app.loginCover());
    root.push_back(app.loginScreen());
    root.push_back(app.updatePrompt());
    root.push_back(app.reminder());
    root.push_back(app.loadingOverlay());
    root.push_back(app.dialogLayer());
    for (auto& c : app.navigationButtons())
        root.push_back(std::move(c));
    b.clip(ROOT, 1, root);

    app.settingsPanel();
    app.recognitionPanel();
    app.sounds();
    return b;
}

std::string AppPackage::label(const std::string& symbol, const std::string& text, double size, double w, double h,
                              const std::string& color, bool bold)
{
    TextStyle t;
    t.text = text;
    t.size = size;
    t.color = color;
    t.bold = bold;
    t.width = w;
    t.height = h;
    return b_.text(symbol, t);
}

std::string AppPackage::button(const std::string& symbol, const std::string& text, double w, double h,
                               const std::string& color, bool centred, double textSize)
{
    const double x0 = centred ? -w / 2 : 0;
    const double y0 = centred ? -h / 2 : 0;
    const std::string face = b_.shape(symbol + "_face",
                                      Json::array({
                                          art::rect(x0 + 4, y0 + 8, w, h, "0x33000000", h / 2),
                                          art::rect(x0, y0, w, h, color, h / 2),
                                          art::outlined(art::rect(x0, y0, w, h, art::kWhite, h / 2), 4),
                                      }));
    const std::string text_ = label(symbol + "_label", text, textSize, w, textSize * 1.5);
    return b_.clip(symbol, 1, {place("face", face), place("label", text_, x0, y0 + (h - textSize * 1.5) / 2)});
}

std::string AppPackage::backdrop(const std::string& symbol, const std::string& color, bool centred)
{
    // Drawn four screens wide and high past every edge: a dialog's backdrop is scaled inside its
    // dialog, itself scaled by the screen's height, so on a low screen a backdrop of the design
    // screen's size would cover only part of the screen and let taps through to the map.
    const double x0 = centred ? -667 : 0;
    const double y0 = centred ? -375 : 0;
    return b_.shape(symbol, Json::array({art::rect(x0 - 4 * 1334, y0 - 4 * 750, 9 * 1334, 9 * 750, color)}));
}

namespace {

// A tone with short fades, so it starts and ends without a click.
rt::PcmData tone(double ms, double hz, double secondHz = 0)
{
    rt::PcmData pcm = rt::makeTone(ms, hz);
    if (secondHz > 0) {
        // The second half rises to a second pitch: a two-note chime.
        rt::PcmData upper = rt::makeTone(ms / 2, secondHz);
        const std::size_t half = pcm.samples.size() / 2;
        std::copy(upper.samples.begin(),
                  upper.samples.begin() + std::min(upper.samples.size(), pcm.samples.size() - half),
                  pcm.samples.begin() + static_cast<std::ptrdiff_t>(half));
    }
    const std::size_t fade = std::min<std::size_t>(pcm.samples.size() / 4,
                                                   static_cast<std::size_t>(pcm.sampleRate / 100));
    for (std::size_t i = 0; i < fade; ++i) {
        const double k = static_cast<double>(i) / static_cast<double>(fade);
        auto& head = pcm.samples[i];
        auto& tail = pcm.samples[pcm.samples.size() - 1 - i];
        head = static_cast<std::int16_t>(std::lround(head * k));
        tail = static_cast<std::int16_t>(std::lround(tail * k));
    }
    return pcm;
}

} // namespace

void AppPackage::sounds()
{
    b_.sound("mp3_2", tone(600, 659, 988)); // right answer: a rising chime
    b_.sound("mp3_3", tone(500, 196));      // wrong answer: a low buzz
    b_.sound("Sound_one", tone(1500, 523, 784));
    b_.sound("Sound_two", tone(1200, 587, 880));
    b_.sound("Sound_three", tone(1800, 523, 1047));
    b_.sound("rightS_ding", tone(400, 1319));
}

} // namespace content
