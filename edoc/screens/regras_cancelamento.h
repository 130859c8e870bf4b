#pragma once
// The rules of the cancellation dialog, without widgets: which parts show for the selection (the
// justification only for a CT-e or manifest; the reason, reception, destination order and the
// several-documents grid for notes of a loading list with items read by the box reader), the
// reason switch, the transfer of shipped boxes to the destination order and its undo, the
// reception and destination checks, and the answer handed to the manager (dadosCancelamento).
//
// Transfers are real moves made while the dialog is open: unless the user confirms, every transfer
// is undone when the dialog closes or the reason goes back to "Desistência da Venda"; an undo that
// is refused keeps the dialog open (or the reason on "Novo Faturamento").
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbek {

// The expedition-transfer screen of the invoicing: moves the boxes shipped on the origin order to
// the destination order.
class TransferenciaExpedicao {
public:
    virtual ~TransferenciaExpedicao() = default;
    // Runs the transfer; whether every box was moved (vFinalizadaTransferencia). Refusals raise.
    virtual bool SetarPedidoOrigemDestino(double PedidoOrigem, double PedidoDestino) = 0;
    // Undoes a transfer; false when it refuses.
    virtual bool DesfazerTransferenciaPedidoOrigemDestino(double PedidoOrigem, double PedidoDestino) = 0;
};
inline constexpr const char* kMsgTransferenciaIndisponivel =
    "A transferência de expedição ainda não está disponível nesta versão.";
// The transfer screen in force: the invoicing's box transfer, which the Brevok library installs at
// load; without it (a build without the invoicing) the transfer refuses with
// kMsgTransferenciaIndisponivel and the undo answers true since nothing moved.
TransferenciaExpedicao& transferenciaExpedicao();
// Installs another transfer screen (null: back to the default one).
void registrarTransferenciaExpedicao(TransferenciaExpedicao* Transferencia);

// A selected NF-e as the dialog reads it.
struct DocumentoCancelamento {
    double id_nota_fiscal = 0;
    double numero_documento = 0;
    double codigo_empresa = 0;
    double sequencial_pedido = 0;
    double qtd_itens_leitor = 0;
    // Working columns of the several-documents grid.
    double id_recepcao_produto = 0;
    double sequencial_pedido_destino = 0;
    int finalizada_tranferencia_pedido = 0;
};

// The selected notes as the dialog reads them: number, company, the order of the outgoing note and
// the number of its orders with items in reader embarkation mode "L".
std::vector<DocumentoCancelamento> lerDocumentosCancelamento(const std::vector<double>& IdsNotas);

struct LayoutCancelamento {
    bool motivo = false, recepcao = false, recepcaoHabilitada = false, destino = false, destinoHabilitado = false;
    bool grade = false, colunaRecepcao = false, colunaRecepcaoEditavel = false, colunaDestino = false;
    bool transferencia = false, colunasTransferencia = false;
};

inline constexpr const char* kMsgJustificativaCurta = "A justificativa deve conter mais de 15 caracteres!";
inline constexpr const char* kMsgJustificativaLonga = "A justificativa deve conter no máximo 255 caracteres!";
// Why a cancellation's reason may not go to the authority, which takes 15 to 255 characters
// (counted as characters, not bytes); none when it may.
std::optional<std::string> recusaJustificativaCancelamento(std::string_view Justificativa);
// The same as the send refuses it: ErroManager with the message and the reason's length.
void conferirJustificativaCancelamento(std::string_view Justificativa);
inline constexpr const char* kMsgTransferenciaConcluida = "Transferência Concluída";
inline constexpr const char* kMsgRestaramItens =
    "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o "
    "Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\"";

class RegrasCancelamento {
public:
    // Selecao: the selected NF-e (empty for a CT-e or manifest cancellation). NotaFaturamento: the
    // documents come from a loading list's invoicing; the two company parameters.
    RegrasCancelamento(std::vector<DocumentoCancelamento> Selecao, bool NotaFaturamento, bool ExigeRecepcao,
                       bool RecepcaoAutomatica, TransferenciaExpedicao& Transferencia = transferenciaExpedicao());

    const LayoutCancelamento& layout() const { return layout_; }
    char motivo() const { return motivo_; }
    bool variosDocumentos() const { return layout_.grade; }
    std::vector<DocumentoCancelamento>& documentos() { return docs_; }

    // The reason clicked; switching to 'D' undoes the transfers first and, when an undo is
    // refused, keeps 'N' (false).
    bool selecionarMotivo(char Motivo);

    // Single-document mode.
    double recepcao = 0;
    double destino = 0;
    bool realizouTransferencia = false;
    // Leaving the destination edit with Novo: the checks; a changed destination undoes the transfer
    // to the earlier one (refused: the earlier destination comes back). The message that stops.
    std::optional<std::string> alterarDestino(double Novo);
    // "Transferir Expedição": the message to show.
    std::string transferir();
    // The grid row's transfer button.
    std::optional<std::string> transferirLinha(std::size_t Linha);

    // OK: the checks; none when the answer was handed over (confirmed).
    std::optional<std::string> confirmar(const std::string& Justificativa, int Imprime, bool UtilizaNFe);
    // "&Sair": the answer with reprint and confirmation false.
    void sair(const std::string& Justificativa);
    // Closing in any way: unless confirmed, every transfer is undone; false (the dialog stays
    // open) when an undo is refused.
    bool fechar();
    bool confirmado() const { return confirmado_; }

    // The destination order's checks (order approved with a loading list of the note's company,
    // no boxes shipped, no composition or similar items); the message that stops.
    static std::optional<std::string> ValidaPedidoDestino(double Pedido, const DocumentoCancelamento& Nota);
    // The reception check (a closed type-"N" reception with items of the note's outgoing note).
    static std::optional<std::string> validaRecepcao(double Recepcao, const DocumentoCancelamento& Nota, bool VariosDocumentos);

private:
    void aplicaLayout();
    bool desfazTransferencias();
    const DocumentoCancelamento* unicoComLeitor() const;
    std::vector<DocumentoCancelamento> docs_;
    bool notaFaturamento_, exigeRecepcao_, recepcaoAutomatica_;
    TransferenciaExpedicao& transferencia_;
    LayoutCancelamento layout_;
    int comLeitor_ = 0;
    char motivo_ = 'D';
    double destinoTransferido_ = 0;  // the destination the single document's boxes went to
    bool confirmado_ = false;
};

} // namespace orbek
