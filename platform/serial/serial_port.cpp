/*
 * Cuts the bytes read from a serial port into packets, and supplies the port itself, its settings
 * dialog and the replaceable functions that give access to both. Configura stores the settings and
 * builds a framer from the packet marks; arriving bytes then go through recebe and the framer to
 * OnPacket, on the real and the fake device alike. On the real port Configura has to come before
 * Abre, which clears that framer.
 */
#include "platform/serial/serial_port.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSerialPort>

#include <algorithm>
#include <stdexcept>

namespace orbek::serial {

Enquadrador::Enquadrador(QByteArray Inicio, QByteArray Fim) : inicio_(std::move(Inicio)), fim_(std::move(Fim)) {}

// Bytes of an unfinished packet wait in buffer_ for the next call. With marks "<" and ">", feeding
// "ab<12" delivers nothing and leaves "<12"; feeding "3>" then delivers "123". One call can
// deliver several packets, since the loop runs until no complete one is left.
void Enquadrador::Alimenta(const QByteArray& Bytes, const std::function<void(const QByteArray&)>& Pacote) {
    buffer_ += Bytes;
    // Without a stop mark there is no boundary to wait for, so whatever has arrived goes out at
    // once, and a start mark is neither looked for nor removed.
    if (fim_.isEmpty()) {
        if (!buffer_.isEmpty() && Pacote) Pacote(buffer_);
        buffer_.clear();
        return;
    }
    for (;;) {
        qsizetype comeco = 0;
        if (!inicio_.isEmpty()) {
            const qsizetype i = buffer_.indexOf(inicio_);
            // A start mark may be split between two reads. With a mark of three bytes the last two
            // are kept, as they may be its first part.
            if (i < 0) {
                // Keep only what could be the beginning of a start mark.
                buffer_ = buffer_.right(std::min<qsizetype>(buffer_.size(), inicio_.size() - 1));
                return;
            }
            // The start mark itself stays in the buffer, so that the next call finds it again if
            // the stop mark has not come yet.
            buffer_.remove(0, i);
            comeco = inicio_.size();
        }
        // Searching after the start mark lets both marks be the same byte without the opening one
        // being taken for the closing one.
        const qsizetype f = buffer_.indexOf(fim_, comeco);
        if (f < 0) return;
        QByteArray corpo = buffer_.mid(comeco, f - comeco);
        // A start mark inside the body begins a fresh packet.
        if (!inicio_.isEmpty()) {
            // The last start mark wins: "<1<23>" delivers "23".
            const qsizetype outro = corpo.lastIndexOf(inicio_);
            if (outro >= 0) corpo = corpo.mid(outro + inicio_.size());
        }
        // The packet leaves the buffer before the callback runs, so an exception from the callback
        // does not cause it to be delivered again. Adjacent marks give an empty packet, which is
        // delivered too.
        buffer_.remove(0, f + fim_.size());
        if (Pacote) Pacote(corpo);
    }
}

// Builds the framer from the current settings if Configura has not run yet. OnPacket is looked up
// as each packet is delivered, so it may be set or replaced at any time before that; without one
// the packet is dropped.
void Dispositivo::recebe(const QByteArray& Bytes) {
    if (!enquadrador_) aplicaMarcas();
    enquadrador_->Alimenta(Bytes, [this](const QByteArray& p) {
        if (OnPacket) OnPacket(p);
    });
}

// The new framer starts with an empty buffer, so applying settings discards a half-received
// packet.
void Dispositivo::aplicaMarcas() {
    enquadrador_ = std::make_unique<Enquadrador>(config_.Inicio, config_.Fim);
}

void DispositivoFalso::Configura(const Configuracao& C) {
    config_ = C;
    aplicaMarcas();
}

void DispositivoFalso::Abre() {
    // Fails before anything changes: the device keeps its state, Aberturas does not count the
    // attempt and OnAbertura is not called.
    if (FalhaAoAbrir) throw std::runtime_error("porta indisponível");
    aberto_ = true;
    ++Aberturas;
    if (OnAbertura) OnAbertura(true);
}

void DispositivoFalso::Fecha() {
    if (!aberto_) return;
    aberto_ = false;
    if (OnAbertura) OnAbertura(false);
}

namespace {

class PortaSerial : public Dispositivo {
public:
    explicit PortaSerial(QObject* Dono) : Dispositivo(Dono), porta_(this) {
        QObject::connect(&porta_, &QSerialPort::readyRead, this, [this] { recebe(porta_.readAll()); });
    }
    // Closing an open port here still calls OnAbertura(false), so whatever that handler uses must
    // outlive the device.
    ~PortaSerial() override { Fecha(); }

    // On an open port the new marks work at once, but speed, parity and the other line settings
    // wait until the port is closed and opened again, because Abre returns early while it is open.
    void Configura(const Configuracao& C) override {
        config_ = C;
        aplicaMarcas();
    }

    void Abre() override {
        if (porta_.isOpen()) return;
        // A stored name, or a pseudo-terminal the program itself opened.
        static const QRegularExpression pts(QStringLiteral("^/dev/pts/[0-9]+$"));
        std::optional<QString> nome = NomePortaSistema(config_.Porta);
        if (!nome && pts.match(config_.Porta).hasMatch()) nome = config_.Porta;
        if (!nome) throw std::runtime_error(("porta " + config_.Porta + " não reconhecida").toStdString());
        porta_.setPortName(*nome);
        porta_.setBaudRate(config_.Velocidade);
        // Qt's DataBits values equal the number of bits, so 7 converts directly.
        porta_.setDataBits(static_cast<QSerialPort::DataBits>(config_.BitsDados));
        porta_.setStopBits(config_.BitsParada == Parada::Um        ? QSerialPort::OneStop
                           : config_.BitsParada == Parada::UmEMeio ? QSerialPort::OneAndHalfStop
                                                                   : QSerialPort::TwoStop);
        // Indexed by Paridade, so the order must follow that enum. A plain cast would not do,
        // because Qt's own parity values skip 1.
        static const QSerialPort::Parity paridades[] = {QSerialPort::NoParity, QSerialPort::EvenParity,
                                                        QSerialPort::OddParity, QSerialPort::MarkParity,
                                                        QSerialPort::SpaceParity};
        porta_.setParity(paridades[static_cast<int>(config_.ParidadeBits)]);
        porta_.setFlowControl(config_.Controle == Fluxo::Nenhum     ? QSerialPort::NoFlowControl
                              : config_.Controle == Fluxo::Hardware ? QSerialPort::HardwareControl
                                                                    : QSerialPort::SoftwareControl);
        if (!porta_.open(QIODevice::ReadWrite))
            throw std::runtime_error(("porta " + config_.Porta + ": " + porta_.errorString()).toStdString());
        // The control lines can be set only once the port is open. With hardware flow control RTS
        // belongs to the driver, and Qt refuses to set it by hand.
        porta_.setDataTerminalReady(config_.Dtr);
        if (config_.Controle != Fluxo::Hardware) porta_.setRequestToSend(config_.Rts);
        // Drops what an earlier session left unfinished, which would otherwise be joined to the
        // first bytes of this one.
        enquadrador_->Limpa();
        if (OnAbertura) OnAbertura(true);
    }

    void Fecha() override {
        if (!porta_.isOpen()) return;
        porta_.close();
        if (OnAbertura) OnAbertura(false);
    }

    bool Aberto() const override { return porta_.isOpen(); }

private:
    QSerialPort porta_;
};

} // namespace

std::unique_ptr<Dispositivo> CriaPortaSerial(QObject* Dono) {
    return std::make_unique<PortaSerial>(Dono);
}

// Case and surrounding spaces do not matter for COM names: " com10 " gives "/dev/ttyS9". COM0 and
// COM1000 match neither pattern and give none. The tty pattern allows no further slash or dot, so
// a name cannot lead out of /dev.
std::optional<QString> NomePortaSistema(const QString& Nome) {
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tty(QStringLiteral("^/dev/tty[A-Za-z0-9_-]+$"));
    const QString n = Nome.trimmed();
    if (const QRegularExpressionMatch m = com.match(n); m.hasMatch())
        return QStringLiteral("/dev/ttyS") + QString::number(m.captured(1).toInt() - 1);
    if (tty.match(n).hasMatch()) return n;
    return std::nullopt;
}

namespace {

// The settings dialog: one choice per setting, the current one selected.
bool dialogoPadrao(Configuracao& c, QWidget* pai) {
    QDialog d(pai);
    d.setWindowTitle(QStringLiteral("Configuração da Porta Serial"));
    auto* f = new QFormLayout(&d);
    auto* porta = new QLineEdit(c.Porta, &d);
    f->addRow(QStringLiteral("Porta"), porta);
    auto escolha = [&](const QString& rotulo, const QStringList& itens, int atual) {
        auto* x = new QComboBox(&d);
        x->addItems(itens);
        x->setCurrentIndex(atual);
        f->addRow(rotulo, x);
        return x;
    };
    const QList<int> velocidades = {2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200};
    QStringList textosVel;
    for (int v : velocidades) textosVel << QString::number(v);
    // A speed that is not in the list, such as 1200, gives index -1 and is shown as the first
    // entry, 2400.
    auto* vel = escolha(QStringLiteral("Bits por segundo"), textosVel, std::max<qsizetype>(0, velocidades.indexOf(c.Velocidade)));
    // The index is the number of bits less 5, so 7 bits select entry 2; values outside 5 to 8 show
    // the nearest entry.
    auto* dados = escolha(QStringLiteral("Bits de dados"), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")},
                          std::clamp(c.BitsDados - 5, 0, 3));
    // For stop bits, parity and flow control the list index is the enum value, both here and when
    // it is read back, so the entries must keep the order of the enums.
    auto* parada = escolha(QStringLiteral("Bits de parada"), {QStringLiteral("1"), QStringLiteral("1,5"), QStringLiteral("2")},
                           static_cast<int>(c.BitsParada));
    auto* paridade = escolha(QStringLiteral("Paridade"),
                             {QStringLiteral("Nenhum"), QStringLiteral("Par"), QString::fromUtf8("Ímpar"), QStringLiteral("Marca"),
                              QString::fromUtf8("Espaço")},
                             static_cast<int>(c.ParidadeBits));
    auto* fluxo = escolha(QStringLiteral("Controle de fluxo"), {QStringLiteral("Nenhum"), QStringLiteral("Hardware"), QStringLiteral("Software")},
                          static_cast<int>(c.Controle));
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    f->addRow(botoes);
    // The settings are written only below this point, so cancelling leaves them untouched.
    if (d.exec() != QDialog::Accepted) return false;
    c.Porta = porta->text().trimmed();
    c.Velocidade = velocidades.value(vel->currentIndex(), c.Velocidade);
    c.BitsDados = dados->currentIndex() + 5;
    c.BitsParada = static_cast<Parada>(parada->currentIndex());
    c.ParidadeBits = static_cast<Paridade>(paridade->currentIndex());
    c.Controle = static_cast<Fluxo>(fluxo->currentIndex());
    return true;
}

} // namespace

// The reference leads to a static built on first use, so assigning through it replaces the dialog
// for all later callers. Fabrica works the same way.
DialogoConfiguracao& Dialogo() {
    static DialogoConfiguracao d = dialogoPadrao;
    return d;
}

FabricaDispositivo& Fabrica() {
    static FabricaDispositivo f = [](QObject* dono) { return CriaPortaSerial(dono); };
    return f;
}

} // namespace orbek::serial
