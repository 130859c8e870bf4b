#include "platform/files/desktop_open.h"

#include <QDesktopServices>
#include <QUrl>

namespace orbek::files {
namespace {

std::function<bool(const QString&)>& opener() {
    static std::function<bool(const QString&)> f;
    return f;
}

} // namespace

bool openWithDefaultProgram(const QString& path) {
    if (opener())
        return opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setFileOpener(std::function<bool(const QString&)> f) { opener() = std::move(f); }

} // namespace orbek::files
