#pragma once
// TF_Titulo_Pagar_Detalhe_Modalidade ("Modalidade de Pagamento"): the dialog of one payment
// instruction of a payable title. It has no query of its own: it edits the current row of the
// title screen's Q_Titulo_Modalidade (MainTable), every data control bound to the screen's
// DS_Titulo_Modalidade. The paying bank chooses which of the thirteen bank pages shows (built
// from PaginasBancoModalidade()); each page carries the payment-type list, the value and the payee
// with its account. The title screen creates it once and reuses it for every row. Modes: normal,
// return (the goods return holds the transaction), closed note (locked) and designated payee
// (payee and account read-only).
#include "forms/c_detail_grid2.h"
#include "payables/titulo_pagar_modalidade_codigos.h"
#include "payables/titulo_pagar_modalidade_paginas.h"
#include "platform/db/db.h"
#include "platform/db/mem_table.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <QPointer>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orbek {

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* Owner = nullptr);
    // The reader port closes with the dialog, before its lights go.
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    // ---- Form fields ----
    std::string SQL_TipoDocUnb;       // GPS payment-code list (built with the tax-guide fields)
    std::string SQL_FilialCitiBank;   // Citibank branch list (built with the field handlers)
    std::string SQL_Boleto;           // the boleto field grid's rows of a barcode type and layout kind
    std::string V_ModalidadePagamento;
    std::string leiaute_pagfor;       // supplier-payment layout of the paying bank
    double NovoCodBanco = 0;          // payee bank of the row when the dialog was shown

    // ---- Tool bar and bank panel ----
    ui::SpeedButton* B_AtualizaCadForn;  // "&Atualizar Fornecedor"
    ui::SpeedButton* B_Leitor;           // "&Leitor"
    ui::DBEdit* DBEdit2;                 // CODIGO_BANCO_MODALIDADE
    ui::SpeedButton* B_PesquisaBanco;    // "Pesquisa Banco"
    ui::SpeedButton* B_CadastroBanco;    // "Cadastrar Bancos"
    ui::DBText* DBText2;                 // BANCO_MODALIDADE
    ui::DBEdit* DBEdit1;                 // VALOR
    ui::DBComboBox* DBComboBox1;         // DESCRICAO_MODALIDADE: older Bradesco list (and the database-listed banks')
    ui::Label* lblModalidade;            // "Forma de Pagamento"
    // The fixed payment-type lists of the other pages (DESCRICAO_MODALIDADE), one shown at a time.
    ui::DBComboBox *DBComboBox2, *dbFormaLancamento, *dbFormaLancamentoReal, *dbFormaLancamentoUnb, *dbFormaLancamentoCtb,
        *dbFormaLancamentoItau, *dbFormaLancamentoSantander, *DBCBFormaLancamentoBradesco;
    // The title's electronic-payment observation (read-only).
    ui::Panel* pnlObservacao;
    ui::Label* lblObservacao;

    // ---- Bank pages ----
    ui::PageControl* PageControl1;
    ui::TabSheet *TabBradesco, *TabHSBC, *TabBrasil, *TabReal, *TabUnibanco, *TabCitibank, *TabItau, *TabSantander,
        *TabBradescoCNAB240, *TbSSicoob, *tabSofisa, *tabBanrisul, *tabSafra;
    ui::Panel* pnlPagadorItau;
    // One per page, in PaginasBancoModalidade() order.
    struct PaginaModalidade {
        const PaginaBancoModalidade* Descricao;
        ui::TabSheet* Pagina;
        ui::SpeedButton* BancoFornecedor;  // supplier-bank lookup of the account-credit tab
    };
    std::vector<PaginaModalidade> Paginas;
    // Whether a page's tab is showing.
    bool PaginaVisivel(const ui::TabSheet* Pagina) const;
    ui::TabSheet* PaginaAtiva() const;

    // ---- Methods ----
    void MostraTabBanco();
    void Grava() override;
    // The user chose another payment type: code and text written; a PIX type ("45", "47") clears
    // the payee's bank and account and what the other PIX type used.
    void MudaModalidade(const std::string& Codigo, const std::string& Texto);

    // ---- Boleto entry (u_titulo_pagar_detalhe_modalidade_boleto.cpp) ----
    // The boleto field grid: one row per layout column (DESCRICAO_CAMPO, VALOR_CAMPO, NOME_CAMPO),
    // only in memory; each page's grid shows it.
    db::MemTable Q_Grid;
    db::DataSource DS_Grid;
    // The boleto sub-page of a bank page.
    struct BoletoModalidade {
        const PaginaBancoModalidade* Descricao;
        ui::Edit* Codigo;
        ui::RadioGroup* Layout;
        ui::SpeedButton* Limpa;
        ui::DBEdit* BancoFornecedor;
        ui::Label* NomeBanco;
        ui::DBEdit* TipoCodBar;
        ui::Label* NomeTipo;
        ui::SpeedButton *PesquisaBanco, *PesquisaTipo, *CadastroBanco;
        ui::DBGrid* Grade;
        ui::Label* RotuloCodigo;  // "Código de Barra" / "Linha Digitável", after the layout chosen
    };
    std::vector<BoletoModalidade> Boletos;
    // The "Contas e Tributos com Código de Barras" sub-page of banks 33, 41, 237 (CNAB 240), 637, 756.
    struct TributoModalidade {
        const PaginaBancoModalidade* Descricao;
        ui::DBEdit* CodigoBarra;
        ui::DBEdit* Blocos[4];
        ui::DBEdit* Vencimento;
        ui::DBEdit* Valor;
        ui::RadioGroup* Layout;
        ui::SpeedButton* LimpaLinha;
        ui::SpeedButton* LimpaCodigo;  // empties the barcode entry and CODIGO_BARRA_BOLETO
    };
    std::vector<TributoModalidade> Tributos;
    // The boleto sub-page of the row's paying bank (237 by its layout); null for other banks.
    BoletoModalidade* BoletoDaLinha();
    TributoModalidade* TributoDaLinha();
    // Cuts the typed code into the row by the layout of its barcode type, then rebuilds the grid.
    void SetarCodBarraBoleto();
    void MontaGridCampoBoleto();
    // The grid's values into the row: every row (TodosCampos) or the current one.
    void SetaValorCampoBoleto(bool TodosCampos);
    // Leaving the code edit (checks; Santander stores the barcode; a line is cut); Enter (cut).
    void SaidaCodigoBoleto(BoletoModalidade& B);
    void EnterCodigoBoleto(BoletoModalidade& B);
    // Supplier bank and barcode type of a boleto sub-page: exits and look-ups.
    void SaidaBancoBoleto(BoletoModalidade& B);
    void SaidaTipoBoleto(BoletoModalidade& B);
    void PesquisaBancoBoleto(BoletoModalidade& B);
    void PesquisaTipoBoleto(BoletoModalidade& B);
    // Supplier bank of an account-credit sub-page: exit (BANCO_CREDITO) and look-up.
    void SaidaBancoConta(PaginaModalidade& P);
    void PesquisaBancoConta(PaginaModalidade& P);
    // The bank register, shown modally.
    void CadastroBancos();
    // Collection barcode sub-page: which fields take input ("B" barcode, other: the four blocks).
    void AjustaLayoutContaTributo(const std::string& Modo);
    void SaidaCodBarTributo(TributoModalidade& T);
    void SaidaBlocoTributo(TributoModalidade& T, int Bloco);
    void LimpaLinhaTributo(TributoModalidade& T);

    // ---- Page set-up per bank and payment type (u_titulo_pagar_detalhe_modalidade_paginas.cpp) ----
    // The shown page fitted to the row's code: inner tab, captions, field groups, enabled controls;
    // defaults of a new row; the payee defaults. Writes happen only in a new row or after a choice
    // of the user, so showing a stored row changes nothing in it.
    void ConfiguraTabModalidade();
    // The Banco do Brasil list's choice: its code and writes.
    void SetaModalidadeBB();
    // A fixed list's item chosen by the user: the writes before, at and after the item, then the page set-up.
    void EscolheItemLista(const ListaFixaModalidade& Lista, int Item);
    // The control of a fixed list, the list shown for the row's paying bank (null when none).
    ui::DBComboBox* ControleListaFixa(const ListaFixaModalidade& Lista) const;
    const ListaFixaModalidade* ListaFixaDaLinha() const;
    // A component of the set-up tables by name ("<choice>:<value>" is not one); null when absent.
    QWidget* Componente(const std::string& Nome) const;
    // The paying-bank look-up (F3 in DBEdit2).
    void PesquisaBancoModalidade();
    virtual void PageControl1Change(QObject* Sender);

    // The supplier bank's name and barcode type shown for the row (labels and grid; nothing written).
    void SaidaBancoFornecedor();

    // ---- Database-listed banks 41, 422, 637, 756 (u_titulo_pagar_detalhe_modalidade_listas.cpp) ----
    // The bank's lists, each with the parameter :codigo_banco.
    db::Query Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto;
    db::DataSource DS_ModalidadePagFor, DS_FinalidadeDocPagto, DS_CompTipoServicoPagto, DS_FinalidadeTedPagto;
    // The payment-type list of each of the four pages (MODALIDADE_PAGAMENTO).
    ui::DBLookupComboBox *DBLkC_ModalidadeSicoob = nullptr, *cmbSofisaModalidade = nullptr, *cmbBanrisulModalidade = nullptr,
                         *cmbSafraModalidade = nullptr;
    void AbreListasBanco();
    void ConfiguraPaginaBanrisul();
    void ConfiguraPaginaSafra();
    void ConfiguraPaginaSofisa();
    void ConfiguraPaginaSicoob();
    void PadroesModalidadeBanrisul();
    void PadroesModalidadeSafra();
    void PadroesModalidadeSofisa();
    void PadroesModalidadeSicoob();
    // A list of the four pages changed by the user: the text, then the page set-up.
    void ListaBancoMudou(ui::DBLookupComboBox* Lista);

    // ---- PIX key entry ----
    // The four entries (Bradesco CNAB 240, Itaú, Sofisa, Banrisul): key type, key box.
    struct EntradaPix {
        ui::DBRadioGroup* Tipo;
        ui::DBMemo* Chave;
        bool EsvaziaAoMudar;  // Itaú: another key type empties the key
    };
    std::vector<EntradaPix> EntradasPix;
    void TipoChavePixMudou(EntradaPix& E);
    void TeclaChavePix(EntradaPix& E, QChar& Tecla);
    // Leaving a key box: the key's check, then its stored form; a refusal stops silently.
    void SaidaChavePix(EntradaPix& E);
    // The key check of the whole dialog on the row's own key and type; false after a refusal shown.
    bool VerificaChavePix();
    // Locks the Banrisul account fields for key types "01" to "04".
    void ckb_Banrisul_tipo_chave_pixClick();

    // ---- Field handlers (u_titulo_pagar_detalhe_modalidade_campos.cpp) ----
    // "&Atualizar Fornecedor": the row's account (or PIX key) into the supplier's register.
    void B_AtualizaCadFornClick(QObject* Sender);
    // INSS payment code: exit (HSBC by its own rule), look-up.
    void SaidaCodigoPagamentoInss(bool Hsbc);
    void PesquisaCodigoPagamentoInss(QWidget* Edit, bool Hsbc);
    // The Unibanco GPS look-ups: the revenue code or the document type.
    void PesquisaGpsUnb(bool TipoDocumento);
    // An FGTS box changed.
    void FgtsMudou();
    // The payee name left: person type "F" when none is set.
    void SaidaNomeFavorecido();
    // Supplier-bank edits of the older pages and the Sicoob account tab.
    void SaidaBancoCreditoAntigo(const std::string& Edit);
    void SaidaBancoHsbcCobranca();
    void SaidaBancoSicoob();
    // Clearing-house groups of Banrisul and Safra.
    void rgpBanrisulCamaraCompensacaoClick();
    // Citibank branch: label of the row's branch; look-up.
    void dbeFilialCitiBankExit();
    void psqFilialCitiBankClick();

    // ---- Serial barcode reader ----
    std::unique_ptr<serial::Dispositivo> ComPortLeitor;
    // Reopens the reader with the station's parameters (each showing of the dialog).
    void ConfiguraLeitorCodBar();
    void B_LeitorClick(QObject* Sender);
    // A packet read: its text into the code field of the row's bank.
    void ComDataPacketLeitorPacket(const QString& Pacote);
    // The reader lights with the label beside each; lit while the port is open.
    struct LuzLeitor {
        QPointer<ui::Label> Luz, Rotulo;
    };
    std::vector<LuzLeitor> LuzesLeitor;
    void AcendeLuzesLeitor(bool Aceso);

    // ---- Handlers ----
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    virtual void DBComboBox1Change(QObject* Sender);
    // Exit of the paying-bank edit: the bank's page (the bank's own look-up comes with the
    // modality choice per bank).
    virtual void DBEdit2Exit(QObject* Sender);

private:
    TF_Titulo_Pagar_Detalhe* titulo() const;
    bool modoDevolucaoModalidade() const;
    void criaPagina(const PaginaBancoModalidade& p);
    void criaPaginasFixas();
    void criaListasFixas(QWidget* Pai, class QHBoxLayout* Layout);
    void configuraPagina(bool EscolhaDoUsuario);
    void aplicaPagina(const PaginaSetupModalidade& P, bool EscolhaDoUsuario);
    void aplicaEscritas(const EscritasModalidade& Escritas, bool EscolhaDoUsuario);
    void acaoItem(AcaoModalidade Acao, int Item);
    void padroesFavorecido(bool EscolhaDoUsuario);
    bool GrupoVisivel(const std::string& Nome) const;
    // The title row of the payable list (or of the title screen when the list is absent).
    db::Query* tituloDaLista() const;
    std::unordered_map<std::string, QWidget*> componentes_;
    bool configurando_ = false;
    bool mostrandoPagina_ = false;
    void criaBoleto(PaginaModalidade& p);
    void criaTributo(PaginaModalidade& p);
    void ligaBoleto();
    double emissaoTituloBoleto() const;
    void listaModalidades();
    std::vector<ui::DBEdit*> editsFavorecido_;
    std::vector<ui::SpeedButton*> lupasBancoAbas_;  // supplier-bank look-ups of the DOC and DDA tabs
    std::vector<ui::DBRadioGroup*> pessoasFavorecido_;
    // Database-listed pages, PIX entries, field handlers and the reader, built after the pages.
    void criaPaginasListas();
    void criaEntradasPix();
    void ligaCampos();
    void criaLuzesLeitor();
    void indexaComponentes();
    void configuraPaginaLista(double Banco);
    // Writes of the page routines that happen on a new row or after a choice of the user only.
    bool escritaPermitida() const;
    bool escolhaUsuario_ = false;
};

extern ui::FormRef<TF_Titulo_Pagar_Detalhe_Modalidade> F_Titulo_Pagar_Detalhe_Modalidade;

// The payee panel and payee document of a bank page by the page's name.
std::pair<std::string, std::string> PaineisFavorecidoModalidade(const std::string& Pagina);
// A choice's items: the texts shown and the codes stored.
void ItensEscolhaModalidade(ui::DBRadioGroup* r, const ListaCodigosModalidade& itens);

} // namespace orbek
