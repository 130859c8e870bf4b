#pragma once
// The serial port behind one small interface: settings, a framer that cuts packets out of the byte
// stream between a start mark and a stop mark, the real port over Qt SerialPort, and a fake device
// that tests feed with bytes. Packets reach OnPacket on the thread that owns the port (the user
// interface's), never from another thread.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace orbek::serial {

enum class Paridade { Nenhuma, Par, Impar, Marca, Espaco };
enum class Parada { Um, UmEMeio, Dois };
enum class Fluxo { Nenhum, Hardware, Software };

struct Configuracao {
    QString Porta = QStringLiteral("COM2");
    int Velocidade = 2400;  // bit/s
    int BitsDados = 7;
    Parada BitsParada = Parada::Um;
    Paridade ParidadeBits = Paridade::Nenhuma;
    Fluxo Controle = Fluxo::Nenhum;
    bool Dtr = false, Rts = false;
    QByteArray Inicio, Fim;  // packet marks; empty Fim: every byte read is a packet
};

// Cuts packets out of a byte stream: the bytes between a start mark and the next stop mark (the
// marks themselves excluded). Bytes before a start mark are dropped; a new start mark before the
// stop restarts the packet.
class Enquadrador {
public:
    Enquadrador(QByteArray Inicio, QByteArray Fim);
    // Feeds bytes; calls Pacote for each packet completed by them.
    void Alimenta(const QByteArray& Bytes, const std::function<void(const QByteArray&)>& Pacote);
    void Limpa() { buffer_.clear(); }

private:
    QByteArray inicio_, fim_, buffer_;
};

// A device that delivers framed packets.
class Dispositivo : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Dispositivo() override = default;

    virtual void Configura(const Configuracao& C) = 0;
    const Configuracao& configuracao() const { return config_; }
    // Opens the port; a failure raises std::runtime_error with the reason.
    virtual void Abre() = 0;
    virtual void Fecha() = 0;
    virtual bool Aberto() const = 0;

    std::function<void(const QByteArray&)> OnPacket;
    std::function<void(bool)> OnAbertura;  // opened (true) or closed (false)

protected:
    // Hands raw bytes to the framer, which calls OnPacket per packet.
    void recebe(const QByteArray& Bytes);
    void aplicaMarcas();
    Configuracao config_;
    std::unique_ptr<Enquadrador> enquadrador_;
};

// The real serial port (Qt SerialPort).
std::unique_ptr<Dispositivo> CriaPortaSerial(QObject* Dono = nullptr);

// A device without hardware: Abre succeeds unless told to fail, Injeta feeds bytes as if read.
class DispositivoFalso : public Dispositivo {
    Q_OBJECT
public:
    using Dispositivo::Dispositivo;
    void Configura(const Configuracao& C) override;
    void Abre() override;
    void Fecha() override;
    bool Aberto() const override { return aberto_; }
    void Injeta(const QByteArray& Bytes) { recebe(Bytes); }
    bool FalhaAoAbrir = false;
    int Aberturas = 0;

private:
    bool aberto_ = false;
};

// The factory the screens use; tests replace it with one that gives a fake device.
using FabricaDispositivo = std::function<std::unique_ptr<Dispositivo>(QObject*)>;
FabricaDispositivo& Fabrica();

// The device a stored port name stands for: "COMn" (n from 1) is /dev/ttyS(n-1), a name
// "/dev/tty..." (letters, digits, '_' and '-' after "tty") is itself; any other name gives none,
// so no stored text ever reaches the file system as a path of its choice.
std::optional<QString> NomePortaSistema(const QString& Nome);

// The port's own settings dialog (port, speed, data bits, stop bits, parity, flow control): true
// when the user confirmed, the settings then changed in place. Tests replace it.
using DialogoConfiguracao = std::function<bool(Configuracao&, QWidget*)>;
DialogoConfiguracao& Dialogo();

} // namespace orbek::serial
