#pragma once
// The test programs fail on a data control bound to a field its query lacks: every warning of the
// logging category "orbek.binding" (platform/ui/data_controls.h) becomes a test failure, and is
// still printed.
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstring>

namespace orbek::test {

inline QtMessageHandler& previousMessageHandler() {
    static QtMessageHandler previous = nullptr;
    return previous;
}

inline void failOnMissingBindings() {
    previousMessageHandler() = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context,
                                                         const QString& text) {
        if (context.category && std::strcmp(context.category, "orbek.binding") == 0)
            ADD_FAILURE() << "data control bound to a missing field: " << text.toStdString();
        if (QtMessageHandler previous = previousMessageHandler()) previous(type, context, text);
    });
}

} // namespace orbek::test
