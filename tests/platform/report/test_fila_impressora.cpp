// The printer queue: a printer the print system does not know cannot be read (a message, not a
// count of zero), and the wait for an empty queue reads until it is.
#include "platform/report/fila_impressora.h"

#include <gtest/gtest.h>

using namespace orbek::report;

TEST(FilaImpressora, UnknownOrUnnamedPrinterCannotBeRead) {
    setPrinterQueueReader({});
    for (const char* nome : {"ORBEK-IMPRESSORA-QUE-NAO-EXISTE", "  "}) {
        try {
            QuantidadeTrabalhosImpressora(QString::fromLatin1(nome));
            ADD_FAILURE() << "a count for " << nome;
        } catch (const PrinterQueueError& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}

TEST(FilaImpressora, WaitReadsUntilTheQueueIsEmpty) {
    std::vector<int> filas = {2, 1, 0};
    size_t lidas = 0;
    setPrinterQueueReader([&](const QString& p) {
        EXPECT_EQ(p, QStringLiteral("Laser"));
        return filas.at(lidas++);
    });
    int pausas = 0;
    waitForEmptyQueue(QStringLiteral("Laser"), [&] { ++pausas; });
    EXPECT_EQ(lidas, 3u);
    EXPECT_EQ(pausas, 3);
    // A reader that fails stops the wait with its error.
    setPrinterQueueReader([](const QString&) -> int { throw PrinterQueueError(QStringLiteral("fila ilegível")); });
    EXPECT_THROW(waitForEmptyQueue(QStringLiteral("Laser"), [] {}), PrinterQueueError);
    setPrinterQueueReader({});
}
