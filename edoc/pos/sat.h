#pragma once
// CF-e SAT coupons: the client of the SAT manager installed at each point-of-sale terminal. It
// reads the coupon's SAT settings and checks them before any request, writes the coupon's TX2 text,
// sends it, consults, cancels and prints the coupon, and reads the manager's answers.
//
// Safety: every request carries the SAT manager's login in its Cookie line, so it goes only over
// https (an address given with "https://") or plain http to the station itself (a loopback
// address) or a test host; another host over plain http is refused before any request, naming the
// terminal. No coupon data, login or signature reaches a log: the only lines written are the
// caller's tape lines.
#include "edoc/manager/cliente_manager.h"
#include "edoc/pos/nfce.h"
#include "edoc/pos/nfce_envio.h"
#include "edoc/pos/nfce_tx2.h"
#include "edoc/pos/sat_resposta.h"
#include "edoc/manager/servicos_edoc.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

class TF_SAT;

// ---- Settings checks (in this order) ----
inline constexpr const char* kMsgSATComunicacao =
    "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.";
inline constexpr const char* kMsgSATDelimitador =
    "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
    "orbek_pdv.parametros campo sat_delimitador.";
inline constexpr const char* kMsgSATSoftwareHouse = "O CNPJ da Software House não está parametrizado.";
inline constexpr const char* kMsgSATVersao = "A versão do SAT utilizado não está parametrizada.";
inline constexpr const char* kMsgSATModelo = "O modelo de documento utilizado para o SAT não está parametrizado.";
inline constexpr const char* kMsgSATAssinatura = "A assinatura do SAT não está parametrizada.";
inline constexpr const char* kMsgSATClienteUF =
    "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado.";
inline constexpr const char* kMsgSATClienteMunicipio =
    "O município do cliente não foi informado. Por favor verifique se o município está informado no cadastro do "
    "cliente.";
inline constexpr const char* kMsgSATClienteBairro =
    "O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro do cliente.";
inline constexpr const char* kMsgSATClienteEndereco =
    "O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no cadastro do "
    "cliente.";
inline constexpr const char* kMsgSATCupomNaoEncontrado = "Atenção! Cupom não encontrado para o envio ao SAT.";

// ---- Answers ----
inline constexpr const char* kMsgSATEnvioVazio = "Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT";
inline constexpr const char* kMsgSATEnvioStat = "Problema ao Enviar CFe ao SAT: ";
inline constexpr const char* kMsgSATErroEnvio = "Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.";
inline constexpr const char* kMsgSATErroTX2 = "Erro ao atualizar o TX2!";
inline constexpr const char* kMsgSATFalhaCupom = "Falha ao atualizar o cupom! ";
inline constexpr const char* kMsgSATEmitidoSemConsulta =
    "CFe emitido pelo SAT, mas a consulta ainda não o encontra: ele fica em processamento, com a chave e o protocolo "
    "guardados, e não será emitido de novo (chave ";
inline constexpr const char* kMsgSATJaEmitido =
    "Atenção! O SAT já emitiu este CFe (a chave e o protocolo estão guardados): ele não é enviado de novo. "
    "Consulte-o mais tarde para atualizar a sua situação.";

// The coupon's SAT settings as the coupon query reads them (a terminal's alone for the second
// constructor).
struct CupomSAT {
    double sequencial_pdv = 0;
    double codigo_empresa = 0;
    std::string numero_cupom, chave_acesso, situacao, criacao_user;
    int tipo_emissao_nfce = 1;
    std::string nfce_impressora, sat_delimitador, sat_serie, sat_porta, sat_ip, cnpj_software_house;
    std::string sat_versao, sat_id_modelo_documento, sat_sign_ac, forma_impressao;
    int informado_cliente = 0;
    std::string cli_end, cli_bairro, cli_muni, cli_uf;
    // The SAT manager's login (never logged).
    std::string sat_cnpj, sat_grupo, sat_usuario, sat_senha;
};

// The SAT manager's address of a terminal: "https://" kept when given, else "http://"; then ":" and
// the port. Refuses (ErroManager) plain http to a host that is not the station itself (loopback)
// or a test host, naming the terminal.
// Http gets the address's host among those that may take the login over plain http (the client
// honours only loopback and test hosts there).
std::string EnderecoSAT(const std::string& SatIp, const std::string& SatPorta, double SequencialPDV,
                        net::Settings& Http);
inline constexpr const char* kMsgSATSemTLS = "Atenção! O SAT do PDV ";

class TSAT {
public:
    // The coupon's SAT settings (tcDBE: the point-of-sale connection; tcBDE: "Data_Base"), checked
    // in order; the first gap raises its message before any request.
    TSAT(double id_cupom, TTipoConexao tipoConexao, const net::Settings& Http = net::defaultSettings());
    // The terminal's port, address, printer, series and print form; only port and address are
    // required.
    explicit TSAT(double sequencialPDV, const net::Settings& Http = net::defaultSettings());
    ~TSAT();
    TSAT(const TSAT&) = delete;
    TSAT& operator=(const TSAT&) = delete;

    // The coupon's text into rCFe.NFCe ("Formato=tx2" .. "SALVAR"). The printer line comes from
    // q_Parametros (the point-of-sale settings), else from the coupon's own terminal.
    void GerarTX2Sat(int vExisteCST900, TNFCe& rCFe, const std::optional<ParametrosNFCe>& q_Parametros,
                     const FitaNFCe& mmFita);
    // Writes the text, stores it on the coupon, sends it, confirms by a consult and prints. Any
    // failure raises kMsgSATErroEnvio, a line break and the reason. A failed print after the
    // coupon was authorised is written in red on the tape and does not fail the send.
    TRetornoManager enviarCFESat(int vExisteCST900, TNFCe& rCFe, const std::optional<ParametrosNFCe>& q_Parametros,
                                 const FitaNFCe& mmFita);
    // The SAT's view of the coupon, written to the coupon when its situation changes. Raises
    // TRegistroNaoEncontrado when the SAT does not know the coupon.
    TRetornoManager ConsultarCFeSAT();
    // The key and protocol of an "06000" answer on the coupon, which stays in processing
    // (orbek_pdv.guardar_emissao_sat).
    void GuardarEmissaoSAT();
    // The cancel request; situacao "C" only with stat "07000". The justification is not sent.
    TRetornoManager CancelarCFESAT(const std::string& Chave_Acesso, const std::string& justificativa);
    // Print form "E": the SAT manager prints on the terminal's printer (its answer is the result).
    // Otherwise the PDF it points to is fetched into the private temporary folder, printed through
    // the desktop and removed; the result is the PDF's address.
    std::string ImprimirCFE(const std::string& chaveAcesso);

    // Answer readers (edoc/pos/sat_resposta.h) with the terminal's delimiter; a refused answer keeps
    // what the last one read.
    void ValidarDelimitador(std::string_view Retorno) const;
    void ValidarExcecao(std::string_view Retorno) const;
    void LerRetornoEnvio(std::string_view Retorno);
    void LerRetornoCancelamento(std::string_view Retorno);
    void LerRetornoConsulta(std::string_view Retorno);

    const std::string& chave() const { return FChave; }
    const std::string& descricao() const { return FDescricao; }
    const std::string& numeroCupom() const { return FNumeroCupom; }
    const std::string& protocolo() const { return FProtocolo; }
    const std::string& delimitador() const { return FDelimitador; }
    const std::string& Stat() const { return FStat; }
    const std::string& NomeImpressora() const { return FNomeImpressora; }
    const std::string& Serie() const { return FSerie; }
    const std::string& dataEmissao() const { return FDataEmissao; }
    const std::string& horaEmissao() const { return FHoraEmissao; }
    const CupomSAT& cupom() const { return cupom_; }

    // How a downloaded PDF is printed (the desktop's printer by default); false: not accepted.
    std::function<bool(const std::string& Caminho)> imprimirArquivo;

private:
    void preparaCliente();
    void guardaConsulta(const RespostaConsultaSAT& Consulta);
    void AtualizarCupom(const TRetornoManager& Retorno);

    std::string FPortaSat, FIpSat, FSerie;
    double FSequencialPDV = 0;
    std::string FIdCupom, FDelimitador, FDescricao, FChave, FNumeroCupom, FProtocolo, FStat;
    std::string FNumeroCupomConsulta, FNomeImpressora, FFormaImpressao, FDataEmissao, FHoraEmissao;
    double idCupom_ = 0;
    TTipoConexao tipoConexao_ = TTipoConexao::tcDBE;
    CupomSAT cupom_;
    net::Settings http_;
    ClienteManager cliente_;
};

} // namespace orbek
