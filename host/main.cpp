// orbek-host: the stand-in for the ORBEK host application. Logs in as a demo login, loads the
// three libraries, hands its session over to each (DBSync) and offers their screen exports.
// Without a display (or with --tour) it runs a scripted tour and exits.
#include "host/host_libraries.h"
#include "host/host_session.h"
#include "host/host_settings.h"
#include "host/host_tour.h"
#include "host/host_window.h"
#include "platform/ui/exceptions.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

namespace {

bool asksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // --help needs no display and no database.
    if (asksForHelp(argc, argv)) {
        std::fputs(orbek::host::usage().c_str(), stdout);
        return 0;
    }
    // Without a display the host runs its tour off screen instead of stopping at the window system.
    if (!hasDisplay()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::fputs("orbek-host: sem tela (DISPLAY); o tour roda fora da tela\n", stderr);
    }
    orbek::ui::Application app(argc, argv);
    app.setApplicationName("orbek-host");
    const QString platform = QGuiApplication::platformName();
    orbek::host::HostSettings settings;
    try {
        settings = orbek::host::readSettings(app.arguments(), QCoreApplication::applicationDirPath().toStdString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orbek-host: %s\n", e.what());
        return 2;
    }
    if (settings.settingsFile.empty())
        std::fputs("orbek-host: arquivo de configurações não encontrado (scripts/settings.env); usando o ambiente\n",
                   stderr);
    const char* tourEnv = std::getenv("ORBEK_HOST_TOUR");
    const bool tour = settings.tour || platform == "offscreen" || platform == "minimal" ||
                      (tourEnv && std::string(tourEnv) == "1");

    std::unique_ptr<orbek::host::HostSession> session;
    try {
        session = std::make_unique<orbek::host::HostSession>(settings);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orbek-host: %s\n", e.what());
        if (!tour) QMessageBox::critical(nullptr, "ORBEK", QString::fromUtf8(e.what()));
        return 1;
    }
    auto libs = orbek::host::loadLibraries(settings.libsDir);
    orbek::host::HostWindow window(settings, *session, libs);
    if (tour) {
        const int rc = orbek::host::runTour(window, libs, settings.screensDir);
        std::fprintf(stderr, "orbek-host: tour finished (%s), screenshots in %s\n", rc == 0 ? "ok" : "with failures",
                     settings.screensDir.c_str());
        return rc;
    }
    window.show();
    window.handShakeAll();
    return app.exec();
}
