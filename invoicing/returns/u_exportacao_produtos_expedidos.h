#pragma once
// TF_ExportacaoProdutosExpedidos ("Exportação de Produtos Expedidos"): moves shipped boxes
// (orbek_ven.item_pedido_lote) from one order to another, each onto the destination item that
// carries its product. Either order may live on the local database or only on the master site
// (link MASTER): boxes moved between sites are copied with a new key of the receiving site and
// deleted on the other, with the replication mode on on each site written; the whole transfer of
// one call is one unit over both databases (two-phase commit). Every moved box gets a row in the
// label transfer log (orbek_ven.controle_etiqueta), unless it goes back along a logged transfer,
// which removes that row instead.
//
// Runs: interactive, the goods-return wizard (executandoDevolucao), the note cancellation
// (SetarPedidoOrigemDestino) and its undo (DesfazerTransferenciaPedidoOrigemDestino, never shown).
// The transfer commits only a transaction it opened itself: inside the caller's transaction (the
// wizard, a note cancellation) it works in a savepoint and leaves the commit or rollback to the
// caller (db::ConfirmaSitios / db::DesfazSitios when the master took part).
#include "forms/c_single_form.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"

#include <string>
#include <vector>

namespace orbek {

inline constexpr const char* kSiteLocal = "LOCAL";
inline constexpr const char* kSiteRemoto = "REMOTO";

inline constexpr const char* kMsgPedidoOrigemInexistente = "Pedido Inexistente ou já Faturado!";
inline constexpr const char* kMsgPedidoDestinoInexistente = "Pedido Inexistente, Cancelado ou já Faturado!";
inline constexpr const char* kMsgPedidosIguais = "Pedido de Origem e Destino iguais, verifique!";
inline constexpr const char* kMsgItemInexistente = "Item Pedido inexistente!";
inline constexpr const char* kMsgOrigemComposto =
    "O Pedido Origem possui itens com produto composto! É necessário transferir item a item!";
inline constexpr const char* kMsgOrigemSimilar =
    "O Pedido Origem possui itens com produto similar! É necessário transferir item a item!";
inline constexpr const char* kMsgNadaATransferir = "Nenhum Registro encontrado para transferir !";
inline constexpr const char* kMsgSelecioneItemDestino = "Selecione o item de destino!";
inline constexpr const char* kMsgSelecioneEtiquetas =
    "Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !";
inline constexpr const char* kMsgSemPedidoOrigem = "É necessário selecionar o pedido onde se encontram as etiquetas !";
inline constexpr const char* kMsgSemPedidoDestino = "É necessário selecionar o pedido para onde serão movidas as etiquetas !";
inline constexpr const char* kMsgPedidoFaturado = "Não é permitido exportar caixas de Pedidos já Faturados!";
inline constexpr const char* kMsgProdutosNaoTransferidos =
    "Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.";
inline constexpr const char* kMsgRestaramItensDestino =
    "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o "
    "Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\" de todos os Pedidos de Destino";
inline constexpr const char* kPerguntaSelecionadas =
    "Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?";
inline constexpr const char* kPerguntaTodas =
    "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?";

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_ExportacaoProdutosExpedidos(QWidget* Owner = nullptr);
    ~TF_ExportacaoProdutosExpedidos() override;

    // ---- Public state ----
    bool executandoDevolucao = false;        // run from the goods-return wizard
    bool vFinalizadaTransferencia = false;   // after closing a note-cancellation run: no box left on the origin

    // ---- Controls ----
    ui::Panel* PanelPedidos;
    ui::Panel* PanelOrigem;
    ui::Panel* PanelDestino;
    ui::NumberEdit* nedtPedOrigem;
    ui::NumberEdit* nedtPedDestino;
    ui::NumberEdit* Edt_ItemOrigem;
    ui::NumberEdit* Edt_ItemDestino;
    ui::Label* lblClienteOrigem;
    ui::Label* lblClienteDestino;
    ui::Label* lblItemOrigem;
    ui::Label* lblItemDestino;
    ui::SpeedButton* btnPsqPedOrigem;
    ui::SpeedButton* btnPsqPedDestino;
    ui::SpeedButton* b_item_origem;
    ui::SpeedButton* b_item_destino;
    ui::SpeedButton* btnOrigemDestino;       // ">"
    ui::SpeedButton* btnOrigemDestinoTodos;  // ">>"
    ui::SpeedButton* btnDestinoOrigem;       // "<"
    ui::SpeedButton* btnDestinoOrigemTodos;  // "<<"
    db::Query Q_Origem;
    db::Query Q_Destino;
    db::DataSource DS_Origem;
    db::DataSource DS_Destino;
    ui::DBGrid* grdOrigem;
    ui::DBGrid* grdDestino;

    // ---- The note cancellation's calls ----
    // Sets both orders (nothing when either is 0) and, unless in an undo run, shows the form
    // modally; without composite or similar products every origin box moves on showing it.
    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    // Moves every box of the destination back to the origin, without showing the form. False
    // (after its message) when the origin has composite or similar products and boxes are still on
    // the destination; errors of the move are raised.
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    // ---- Handlers ----
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action);
    void nedtPedOrigemExit(QObject* Sender);
    void nedtPedDestinoExit(QObject* Sender);
    void Edt_ItemOrigemExit(QObject* Sender);
    void Edt_ItemDestinoExit(QObject* Sender);
    void btnPsqPedOrigemClick(QObject* Sender);
    void btnPsqPedDestinoClick(QObject* Sender);
    void b_item_origemClick(QObject* Sender);
    void b_item_destinoClick(QObject* Sender);
    void btnOrigemDestinoClick(QObject* Sender);
    void btnOrigemDestinoTodosClick(QObject* Sender);
    void btnDestinoOrigemClick(QObject* Sender);
    void btnDestinoOrigemTodosClick(QObject* Sender);

    // Site marks of the two orders ("LOCAL", "REMOTO" or empty).
    const std::string& siteOrigem() const { return link_PedidoOrigem; }
    const std::string& siteDestino() const { return link_PedidoDestino; }

private:
    double pedidoOrigemAntigo = 0, pedidoDestinoAntigo = 0;
    double nSeqItemPedidoOrigem = 0, nSeqItemPedidoDestino = 0;
    double nTodos = 0;
    std::string link_PedidoOrigem, link_PedidoDestino;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
    bool executandoCancelamentoNFe = false;

    void AtualizaBotoesTransferencia();
    bool RemoveControleEtiqueta(const std::string& NumeroCaixa, double PedidoOrigem, double PedidoDestino);
    void TransfereCaixas(db::Query& Origem, ui::DBGrid& GradeOrigem, db::Query& Destino, double PedidoOrigem,
                         double PedidoDestino, double SeqItemPedidoDestino, const std::string& LinkOrigem,
                         const std::string& LinkDestino, bool Todos);

    void pedidoExit(bool Origem);
    void itemExit(bool Origem);
    // The composite (1) or similar (2) test of the origin order on a site; 0 for neither.
    int compostoOuSimilar(double Pedido, const std::string& Link) const;
    void abreLista(db::Query& Lista, double Pedido, double Produto, const std::string& Link);
    void pesquisaPedido(bool Origem);
    void pesquisaItem(bool Origem);
    bool confirma(const char* Pergunta) const;
};

extern ui::FormRef<TF_ExportacaoProdutosExpedidos> F_ExportacaoProdutosExpedidos;

// The note cancellation's use of the screen: creates it into F_ExportacaoProdutosExpedidos, runs
// SetarPedidoOrigemDestino and answers vFinalizadaTransferencia (or the undo's answer), and
// releases it.
bool TransfereExpedicaoCancelamentoNFe(double PedidoOrigem, double PedidoDestino);
bool DesfazTransferenciaExpedicaoCancelamentoNFe(double PedidoOrigem, double PedidoDestino);

} // namespace orbek
