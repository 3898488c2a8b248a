#pragma once
// The app's own package: the course map with its 24 lesson buttons, the login screen and its
// cover, the update prompt, the menu, the reminder, the loading overlay, the return and continue
// buttons, the dialog layer, the settings panel, the recognition panel and the shared sounds.
//
// The root symbol "Main" holds every named instance the app drives, placed where the screen
// layout puts them on a 1334 x 750 screen; the settings panel (McUserSettings) and the
// recognition panel (Recognize_letters) are exported symbols that the app makes by name.
// Sounds are short generated tones of fixed lengths, so timings never depend on a synthesiser.

#include "PackageBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content {

class AppPackage {
public:
    static constexpr const char* ROOT = "Main";

    // The package as it is written: symbols, then the archive.
    static PackageBuilder make();
    static std::vector<std::uint8_t> build() { return make().archive(); }

private:
    explicit AppPackage(PackageBuilder& b) : b_(b) {}

    // Shared pieces (AppPackage.cpp).
    std::string label(const std::string& symbol, const std::string& text, double size, double w, double h,
                      const std::string& color = "#FFFFFF", bool bold = true);
    // A clip with a rounded face and a label; centred on (0, 0) or from (0, 0).
    std::string button(const std::string& symbol, const std::string& text, double w, double h, const std::string& color,
                       bool centred, double textSize = 36);
    // A full-screen backdrop from (0, 0) or centred on it, reaching far beyond 1334 x 750.
    std::string backdrop(const std::string& symbol, const std::string& color, bool centred);
    void sounds();

    // The course map, lesson buttons, logo and menu (AppPackageMap.cpp).
    std::vector<Child> courseMap();
    std::vector<Child> lessonButtons();
    std::vector<Child> menu();
    std::string lessonButton(int lesson);

    // The login screen, its cover and the update prompt (AppPackageLogin.cpp).
    Child loginScreen();
    Child loginCover();
    Child updatePrompt();

    // The lesson half's instances (AppPackageLesson.cpp).
    Child reminder();
    Child loadingOverlay();
    std::vector<Child> navigationButtons();
    Child dialogLayer();
    void recognitionPanel();

    // The settings panel (AppPackageSettings.cpp).
    void settingsPanel();

    PackageBuilder& b_;
};

// A child at a position, with a name and the symbol it shows.
Child place(const std::string& name, const std::string& symbol, double x = 0, double y = 0);

} // namespace content
