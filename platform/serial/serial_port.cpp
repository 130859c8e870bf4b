#include "platform/serial/serial_port.h"

#include <QSerialPort>

#include <stdexcept>

namespace orbek::serial {

Enquadrador::Enquadrador(QByteArray Inicio, QByteArray Fim) : inicio_(std::move(Inicio)), fim_(std::move(Fim)) {}

void Enquadrador::Alimenta(const QByteArray& Bytes, const std::function<void(const QByteArray&)>& Pacote) {
    buffer_ += Bytes;
    if (fim_.isEmpty()) {
        if (!buffer_.isEmpty() && Pacote) Pacote(buffer_);
        buffer_.clear();
        return;
    }
    for (;;) {
        qsizetype comeco = 0;
        if (!inicio_.isEmpty()) {
            const qsizetype i = buffer_.indexOf(inicio_);
            if (i < 0) {
                // Keep only what could be the beginning of a start mark.
                buffer_ = buffer_.right(std::min<qsizetype>(buffer_.size(), inicio_.size() - 1));
                return;
            }
            buffer_.remove(0, i);
            comeco = inicio_.size();
        }
        const qsizetype f = buffer_.indexOf(fim_, comeco);
        if (f < 0) return;
        QByteArray corpo = buffer_.mid(comeco, f - comeco);
        // A start mark inside the body begins a fresh packet.
        if (!inicio_.isEmpty()) {
            const qsizetype outro = corpo.lastIndexOf(inicio_);
            if (outro >= 0) corpo = corpo.mid(outro + inicio_.size());
        }
        buffer_.remove(0, f + fim_.size());
        if (Pacote) Pacote(corpo);
    }
}

void Dispositivo::recebe(const QByteArray& Bytes) {
    if (!enquadrador_) aplicaMarcas();
    enquadrador_->Alimenta(Bytes, [this](const QByteArray& p) {
        if (OnPacket) OnPacket(p);
    });
}

void Dispositivo::aplicaMarcas() {
    enquadrador_ = std::make_unique<Enquadrador>(config_.Inicio, config_.Fim);
}

void DispositivoFalso::Configura(const Configuracao& C) {
    config_ = C;
    aplicaMarcas();
}

void DispositivoFalso::Abre() {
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
    ~PortaSerial() override { Fecha(); }

    void Configura(const Configuracao& C) override {
        config_ = C;
        aplicaMarcas();
    }

    void Abre() override {
        if (porta_.isOpen()) return;
        porta_.setPortName(config_.Porta);
        porta_.setBaudRate(config_.Velocidade);
        porta_.setDataBits(static_cast<QSerialPort::DataBits>(config_.BitsDados));
        porta_.setStopBits(config_.BitsParada == Parada::Um        ? QSerialPort::OneStop
                           : config_.BitsParada == Parada::UmEMeio ? QSerialPort::OneAndHalfStop
                                                                   : QSerialPort::TwoStop);
        static const QSerialPort::Parity paridades[] = {QSerialPort::NoParity, QSerialPort::EvenParity,
                                                        QSerialPort::OddParity, QSerialPort::MarkParity,
                                                        QSerialPort::SpaceParity};
        porta_.setParity(paridades[static_cast<int>(config_.ParidadeBits)]);
        porta_.setFlowControl(config_.Controle == Fluxo::Nenhum     ? QSerialPort::NoFlowControl
                              : config_.Controle == Fluxo::Hardware ? QSerialPort::HardwareControl
                                                                    : QSerialPort::SoftwareControl);
        if (!porta_.open(QIODevice::ReadWrite))
            throw std::runtime_error(("porta " + config_.Porta + ": " + porta_.errorString()).toStdString());
        porta_.setDataTerminalReady(config_.Dtr);
        if (config_.Controle != Fluxo::Hardware) porta_.setRequestToSend(config_.Rts);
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

FabricaDispositivo& Fabrica() {
    static FabricaDispositivo f = [](QObject* dono) { return CriaPortaSerial(dono); };
    return f;
}

} // namespace orbek::serial
