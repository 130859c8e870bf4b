// The serial layer's framing of packets between a start and a stop mark, and the fake device that
// delivers them as the real port does.
#include "platform/serial/serial_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orbek::serial;

namespace {

std::vector<std::string> pacotes(const QByteArray& inicio, const QByteArray& fim, const std::vector<QByteArray>& partes) {
    Enquadrador e(inicio, fim);
    std::vector<std::string> r;
    for (const QByteArray& p : partes) e.Alimenta(p, [&](const QByteArray& x) { r.push_back(x.toStdString()); });
    return r;
}

} // namespace

TEST(SerialFraming, PacketsAreCutBetweenTheMarksWhateverTheChunks) {
    const QByteArray stx("\x02<", 2), etx(":\x03", 2);
    struct Caso {
        const char* nome;
        std::vector<QByteArray> partes;
        std::vector<std::string> esperado;
    };
    const Caso casos[] = {
        {"whole packet", {QByteArray("\x02<123:\x03", 7)}, {"123"}},
        {"split inside both marks", {QByteArray("\x02", 1), QByteArray("<12", 3), QByteArray("3:", 2), QByteArray("\x03", 1)},
         {"123"}},
        {"noise before the start is dropped", {QByteArray("xx\x03:", 4), QByteArray("\x02<9:\x03", 5)}, {"9"}},
        {"two packets in one chunk", {QByteArray("\x02<1:\x03\x02<2:\x03", 10)}, {"1", "2"}},
        {"a new start restarts the packet", {QByteArray("\x02<aa\x02<bb:\x03", 10)}, {"bb"}},
        {"no stop yet: nothing", {QByteArray("\x02<123", 5)}, {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(pacotes(stx, etx, c.partes), c.esperado) << c.nome;
}

TEST(SerialFraming, WithoutAStopMarkEveryChunkIsAPacket) {
    EXPECT_EQ(pacotes({}, {}, {QByteArray("ab"), QByteArray("c")}), (std::vector<std::string>{"ab", "c"}));
}

TEST(SerialFakeDevice, DeliversFramedPacketsAndReportsOpening) {
    DispositivoFalso d;
    Configuracao c;
    c.Inicio = QByteArray("\x02<", 2);
    c.Fim = QByteArray(":\x03", 2);
    d.Configura(c);
    std::vector<std::string> recebidos;
    std::vector<bool> estados;
    d.OnPacket = [&](const QByteArray& p) { recebidos.push_back(p.toStdString()); };
    d.OnAbertura = [&](bool a) { estados.push_back(a); };
    d.Abre();
    EXPECT_TRUE(d.Aberto());
    d.Injeta(QByteArray("\x02<00112345<", 11));
    d.Injeta(QByteArray("6:\x03", 3));
    d.Fecha();
    EXPECT_EQ(recebidos, (std::vector<std::string>{"00112345<6"}));
    EXPECT_EQ(estados, (std::vector<bool>{true, false}));
    d.FalhaAoAbrir = true;
    EXPECT_THROW(d.Abre(), std::runtime_error);
    EXPECT_FALSE(d.Aberto());
}
