// The serial layer's framing of packets between a start and a stop mark, the fake device that
// delivers them as the real port does, the port-name rule and the Qt SerialPort class itself.
#include "platform/serial/serial_port.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace orbek::serial;

namespace {

// Feeds all chunks to a single framer, because a packet or even a mark may be split between two of
// them and the framer has to remember the beginning. One chunk can produce no packet, one or
// several; they are collected in the order of delivery.
std::vector<std::string> pacotes(const QByteArray& inicio, const QByteArray& fim, const std::vector<QByteArray>& partes) {
    Enquadrador e(inicio, fim);
    std::vector<std::string> r;
    for (const QByteArray& p : partes) e.Alimenta(p, [&](const QByteArray& x) { r.push_back(x.toStdString()); });
    return r;
}

} // namespace

TEST(SerialFraming, PacketsAreCutBetweenTheMarksWhateverTheChunks) {
    // Both marks are two bytes long, so that a split inside a mark can be tried. The characters
    // after the \x escapes matter: '<' and ':' are not hexadecimal digits and end the escape,
    // while a letter such as 'a' placed there would be taken into it.
    const QByteArray stx("\x02<", 2), etx(":\x03", 2);
    struct Caso {
        const char* nome;
        std::vector<QByteArray> partes;
        std::vector<std::string> esperado;
    };
    // In the noise case the first chunk holds the two stop bytes in reverse order, which is no
    // stop mark. In the restart case "aa" is lost because a second start mark comes before any
    // stop, leaving only "bb".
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
    // With both marks empty there is nothing to cut at or to wait for: two chunks give two
    // packets, not "abc".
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
    // The callbacks are in place before the device opens, or the opening would go unrecorded.
    d.OnPacket = [&](const QByteArray& p) { recebidos.push_back(p.toStdString()); };
    d.OnAbertura = [&](bool a) { estados.push_back(a); };
    d.Abre();
    EXPECT_TRUE(d.Aberto());
    // The packet arrives in two parts and its content has a '<' of its own. Without the \x02
    // before it, that is not a start mark, so the content stays whole as "00112345<6".
    d.Injeta(QByteArray("\x02<00112345<", 11));
    d.Injeta(QByteArray("6:\x03", 3));
    d.Fecha();
    EXPECT_EQ(recebidos, (std::vector<std::string>{"00112345<6"}));
    EXPECT_EQ(estados, (std::vector<bool>{true, false}));
    // Makes the next opening fail as an exception; the device must then still count as closed.
    d.FalhaAoAbrir = true;
    EXPECT_THROW(d.Abre(), std::runtime_error);
    EXPECT_FALSE(d.Aberto());
}

TEST(SerialPortName, OnlyComNamesAndTtyDevicesAreTaken) {
    // A null second member means the name is refused. COM names count from 1 and ttyS devices from
    // 0, so COM10 becomes /dev/ttyS9 and COM0 has no device. Case and outer blanks are ignored. A
    // device path is returned unchanged, but the prefix /dev/tty is not enough: a path that climbs
    // out with ".." is refused.
    const std::pair<const char*, const char*> casos[] = {
        {"COM1", "/dev/ttyS0"},         {"COM2", "/dev/ttyS1"},   {"com10", "/dev/ttyS9"},     {" COM3 ", "/dev/ttyS2"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"}, {"/dev/ttyACM1", "/dev/ttyACM1"},
        {"COM0", nullptr},              {"COM", nullptr},         {"ttyUSB0", nullptr},        {"/dev/sda", nullptr},
        {"/dev/tty/../sda", nullptr},   {"/tmp/ttyS0", nullptr},  {"", nullptr},               {"COM2; rm -rf /", nullptr}};
    for (const auto& [nome, esperado] : casos) {
        const std::optional<QString> r = NomePortaSistema(QString::fromLatin1(nome));
        if (esperado) {
            // Asserted, because the next line reads the value.
            ASSERT_TRUE(r.has_value()) << nome;
            EXPECT_EQ(*r, QString::fromLatin1(esperado)) << nome;
        } else {
            EXPECT_FALSE(r.has_value()) << nome;
        }
    }
}

// The Qt SerialPort class on a pseudo-terminal pair: settings applied, a packet cut at CR LF
// delivered on the event loop, closing reported.
TEST(SerialRealPort, ReadsPacketsFromAPseudoTerminal) {
    const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    // Access must be granted and the pair unlocked before the other end can be opened.
    ASSERT_EQ(grantpt(mestre), 0);
    ASSERT_EQ(unlockpt(mestre), 0);
    // Copied at once, since ptsname returns a buffer that a later call may overwrite.
    const QString escravo = QString::fromLatin1(ptsname(mestre));
    std::unique_ptr<Dispositivo> porta = CriaPortaSerial();
    Configuracao c;
    c.Porta = escravo;
    c.Velocidade = 19200;
    c.BitsDados = 8;
    c.BitsParada = Parada::Dois;
    c.ParidadeBits = Paridade::Par;
    // Only the stop mark is set, so a packet is everything up to CR LF, leading and trailing
    // blanks included.
    c.Fim = QByteArray("\r\n");
    porta->Configura(c);
    std::vector<std::string> recebidos;
    std::vector<bool> estados;
    porta->OnPacket = [&](const QByteArray& p) { recebidos.push_back(p.toStdString()); };
    porta->OnAbertura = [&](bool a) { estados.push_back(a); };
    porta->Abre();
    EXPECT_TRUE(porta->Aberto());
    const char dados[] = "  00190000090123456789012345678901234567890123 \r\n";
    // The size less one leaves the string's closing zero byte out.
    ASSERT_EQ(write(mestre, dados, sizeof dados - 1), static_cast<ssize_t>(sizeof dados - 1));
    // Packets come through the event loop, so the loop below has to run it; it ends at the first
    // packet or after ten seconds.
    QElapsedTimer limite;
    limite.start();
    while (recebidos.empty() && limite.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The port closes first. Closing the master before it would hang up the terminal under an open
    // port.
    porta->Fecha();
    close(mestre);
    EXPECT_EQ(recebidos, (std::vector<std::string>{"  00190000090123456789012345678901234567890123 "}));
    EXPECT_EQ(estados, (std::vector<bool>{true, false}));
    // A name outside the rule is refused before anything is opened.
    c.Porta = QStringLiteral("/etc/passwd");
    porta->Configura(c);
    EXPECT_THROW(porta->Abre(), std::runtime_error);
    EXPECT_FALSE(porta->Aberto());
}
