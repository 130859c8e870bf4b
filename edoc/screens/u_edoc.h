#pragma once
// TF_eDoc ("Gerenciador e-Doc"): the one screen through which the electronic fiscal documents are
// managed. Callers create it, call one entry method with the documents and release it: the
// stand-alone outgoing notes (gerenciarNFe), the settlement of a purchase order
// (gerenciarOrdemCompra) and the loading lists (gerenciarRomaneio, numbers under IN-list key 14).
// This unit holds the frame: pages, panels, buttons, the document lists and their selection, the
// mode box, the certificate banner, the progress log (the manager client's log sink) and the
// timers. The operations behind the action buttons are hooks until their issues build them.
#include "edoc/cte/averbacao_cte.h"
#include "edoc/prints/carta_frete.h"
#include "edoc/nfe/cancelamento_nfe.h"
#include "edoc/manager/cliente_manager.h"
#include "edoc/pos/nfce.h"
#include "edoc/pos/nfce_envio.h"
#include "edoc/screens/regras_documentos.h"
#include "edoc/manager/servicos_edoc.h"
#include "edoc/manager/servicos_gerenciador.h"
#include "edoc/cte/transmissao_cte.h"
#include "edoc/mdfe/transmissao_mdfe.h"
#include "edoc/nfe/transmissao_nfe.h"
#include "edoc/nfse/transmissao_nfse.h"
#include "edoc/nfe/tx2_nfe.h"
#include "edoc/screens/u_edoc_regras.h"
#include "forms/c_single_form5.h"
#include "platform/db/db.h"
#include "platform/ui/data_grid.h"

#include <QImage>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbek {

namespace report {
class Band;
class DataField;
class Document;
}

struct CartasFreteImpressas;

inline constexpr const char* kIdentificadorNotaEntradaNovo = "Ex_F_Nota_Entrada_Novo";

class TF_eDoc : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_eDoc(QWidget* Owner = nullptr, net::Settings Http = net::defaultSettings());
    ~TF_eDoc() override;

    // ---- entry methods ----
    TNFe gerenciarNFe(double id_nota_fiscal);
    void gerenciarOrdemCompra(double id_ordem_compra);
    void gerenciarRomaneio();

    // The set-up of the entry methods without the modal showing (the tests drive the screen
    // through them): true when there are documents to manage (else the warning was shown).
    bool prepararNFe(double id_nota_fiscal);
    bool prepararOrdemCompra(double id_ordem_compra);
    bool prepararRomaneio();

    // ---- services of the operations ----
    void exibirLog(const std::string& texto, CorLog cor = CorLog::Preto);
    // The same line in any colour (the trip-monitoring console's lines come here while the manager
    // is visible).
    void exibirLog(const std::string& texto, const QColor& cor);
    void habilitarBotoes(bool habilitar, bool manterExtras);
    // The notes of the operation (IN-list key 1), reopened.
    db::Query& selecionarNFe();
    void selecionarOrdemCompra();
    void selecionarRomaneio();
    // The first page list with rows; none when every list is empty.
    db::Query* consultaAtiva();
    void reselecionarDocumentos(const std::vector<double>& notasProcessadas);
    TFormaEmissao formaEmissaoSelecionada() const;
    std::string motivoContingencia() const;
    ui::CxGrid* gridAtiva() const;

    // The selection buttons on the visible page.
    void selecionarTodos();
    void desmarcarTodos();
    void inverterSelecao();

    // The certificate banner for a document type ("nfe", "cte", "nfse", "mdfe").
    void VerificaVencimentoCertificado(const std::string& tipo);
    void carregarMotivosContingencia();
    // The manager-failure panel: a message shows it, an empty one hides it.
    void mostrarFalhaManager(const std::string& mensagem);
    // Reads the manager's mode into the mode box (failure: the panel, FSemControle).
    void lerModoManager();
    // The CT-e mode answer read into the screen ("NORMAL" or "CONTINGENCIA").
    std::string retornaModoCTe();
    // NF-e mode change ("Modo de Emissão alterado com sucesso ..." only for an answer that is no
    // exception answer).
    void AlterarModoNFeParametros(const std::string& modo);
    // The point-of-sale mode change by a terminal's emission type ("1", "5", "9"); any other type
    // is refused with the error dialog and nothing is sent.
    void SetarModoManagerNFCe(const std::string& tipoEmissao);

    // ---- service status and modes of the point-of-sale and NF-e services ----
    // The NFC-e status (tape: "Consultando Status do Serviço..." and the raw answer after three
    // blanks). Failures raise with the manager's or the transport's message.
    TStatusNFCe ConsultarStatusNFCe(std::vector<std::string>& Fita);
    // The NF-e status (tape: the raw answer). An answer reporting an expired certificate shows it
    // in the failure panel and gives an empty status; otherwise the panel is hidden, an exception
    // answer raises and the answer is read.
    TStatusNFCe ConsultarStatusNFe(std::vector<std::string>& Fita);
    // The raw NF-e status answer (an exception answer raises, unless it reports an expired
    // certificate).
    std::string ConsultarStatusNFeParametros();
    // The raw mode configurations.
    std::string ConsultaFormaEmissaoNFCE();
    std::string ConsultaFormaEmissaoNFE();
    // Whether the NFC-e mode request answers without an exception.
    bool verificarManagerAtivoNFCe();
    // The contingency reasons of the parameters into the box (no item chosen).
    void CarregarMotivosContingenciaNFCe(ui::ComboBox* Combo);

    // The environment letter of the payment groups: the first letter of the environment label,
    // upper-cased; with an empty label that of the NFC-e status answer's environment; "P" when
    // still empty (also when the status cannot be read).
    std::string letraAmbiente();

    // The manager's print option for the selected notes (IN-list key 1): "1" when an item prints a
    // unit other than its taxable unit or for the installation "RODAVAV", else "0". An exception
    // answer raises.
    void configurarUnidadeTributadaImpressao();
    // The access key of the NF-e page on the clipboard ("Copiar Chave Acesso" of the key's menu).
    void CopiarChaveAcesso1Click(QObject* Sender);
    ui::PopupMenu* ppChaveAcesso;
    ui::MenuItem* CopiarChaveAcesso1;

    // A consumer document's send answer read as an NFC-e answer with the contingency rules
    // (aplicarContingenciaNFCe); a failure raises "Atenção! O Manager eDoc encontrou problemas com
    // esta NFCe! Verifique! " + CR + the reason.
    TRetornoManager interpretarEnvioNFCe(const std::string& Chave, const std::string& Retorno, const std::string& Forma,
                                         bool NotaFiscal, double IdDocumento);

    // ---- printer preference ----
    // The printer the manager prints on: the chosen entry when "Utilizar Gerenciador eDoc" is
    // ticked and an entry other than the first ("Impressora Padrão eDoc") is chosen; else empty.
    std::string ImpressoraEdocSelecionada() const;
    // The user's preference read into the box and the printer list (at show).
    void carregarPreferenciasImpressao();
    // The printer list of the parameters, with the stored printer chosen (else the first entry).
    void carregarImpressorasEdoc();
    // The preference stored (at close): a user without a row gets one.
    void salvarPreferenciasImpressao();

    // The billing-date check of every normal-emission note of the loading list, when the screen's
    // billing-date parameter is 1 (vParametroDataFaturamento, vDataFaturamento, vCodigoEmpresa).
    void ValidarDataFaturamentoRomaneio();
    double vParametroDataFaturamento = 0;
    db::Value vDataFaturamento;
    double vCodigoEmpresa = 0;

    // The billing-date check of one note (orbek_fis.controle_data_faturamento of the date and
    // company): a refusal shows its error dialog and stops the caller quietly (Abort).
    void ValidarDataFaturamento(const db::Value& DataFaturamento, const db::Value& DataNota, double CodigoEmpresa);

    // ---- NF-e transmission ----
    // "Envia" and "Resolve": the loading list's billing-date control, a screen without control
    // refuses; the buttons are disabled while the operation runs.
    void btnEnviaClick(QObject* Sender);
    void btnResolveClick(QObject* Sender);
    // The send of the selection (IN-list key 1): checks, batch, follow-ups, the lists again.
    void enviarNFe(db::Query& Selecao);
    // The resolve of the notes of Q_Notas (also the EPEC contingency screen's): only in the normal
    // mode, every note in processing; the lists again afterwards.
    void resolverNFeFacade(db::Query& Q_Notas);
    // The service status ("Atualiza"), at most once every three minutes.
    void atualizarStatusNFe();
    // The NF-e mode change to the mode box's item; the EPEC watch is armed again.
    void alterarModoNFe(const std::string& Item);
    // The result line of a document's answer in the log (every document type).
    void exibirRetorno(const TRetornoManager& Retorno, const std::string& Prefixo);
    TransmissaoNFe& transmissao();
    // The composition of a note's TX2 lines (the system's when empty; the tests give their own).
    TransmissaoNFe::Compositor compositorNFe;
    // The manager's automatic-numbering setting of a document type ("NFE", "NFCE", "MDFE", "CTE").
    std::string numeracaoAutomaticaManager(const std::string& Documento);
    bool existeMDFeVinculado(double IdCte, double IdNotaFiscal) const { return orbek::existeMDFeVinculado(IdCte, IdNotaFiscal); }

    // ---- NF-e cancellation, e-mail, XML export and voiding ----
    // "Cancela": the billing-date control; a screen without control refuses; the NF-e selection's
    // checks, the question, the cancellation dialog and each note's cancellation.
    void btnCancelaClick(QObject* Sender);
    void cancelarFacade();
    // "Reenvia Email", "Exporta XML", "Inutiliza". The NF-e e-mail re-send asks, whatever its first
    // answer, whether to re-send the notes' boletos too when the company e-mails boletos.
    void reenviarEmailFacade();
    void reenviarEmailNotas(const std::vector<NotaSelecionadaNFe>& Notas);
    void exportarXmlFacade();
    void inutilizarFacade();
    CancelamentoNFe& cancelamento();
    // The manager's NF-e mode code from its status (3 SCAN, else 1); 1 when it cannot be read.
    int codigoModoAtualNFe();
    // ---- EPEC watch ----
    // Arms (or stops) the banner's timer by the company's parameters; a zero interval stops it,
    // warns and ends the calling step quietly.
    void HabilitarControleContingenciaEPEC(bool Habilitar);
    // The banner: only in the normal form with the watch on, the count of the company's EPEC notes
    // still in processing.
    void TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao);
    void TimerStandByTimer();
    // The EPEC contingency screen.
    void btnContingenciaClick(QObject* Sender);
    ui::Label* lblTextoDocumentosPendentes;
    ui::Button* btnContingencia;

    // ---- shared services ----
    void Registra_Log_Retorno(const std::string& Form, const std::string& Action, const std::string& Obs);
    void enviarWebhookReclassificacao(const std::string& Id, const std::string& Operacao);
    // The title's our-number for the boleto web service; a failure is a red line (false).
    bool gerarNossoNumero(int Titulo);
    bool apuracaoSigSifFechada(int IdOrdemCompraGado) { return orbek::apuracaoSigSifFechada(IdOrdemCompraGado); }
    bool permiteContingenciaFSDA(double CodigoEmpresa) { return orbek::permiteContingenciaFSDA(CodigoEmpresa); }
    // Marks a mode-box item as disabled (" (Desabilitado)" once), only when FS-DA is not permitted.
    void desabilitarItemModo(ui::ComboBox* Combo, int Indice, bool Desabilitar);
    void setPermiteContingenciaFSDA(bool Permite) { vPermiteContigenciaFSDA = Permite; }

    // ---- transport documents and the term of commitment (u_edoc_impressao_documentos_gerenciador.cpp) ----
    // The CT-e branch of "Documentos": the selected CT-e under IN-list key 16, the transport
    // documents dialog, then the incoming notes of the freight letters it printed.
    void documentosTransporte();
    void geraNotaEntradaCartaFrete();
    void btnTermoCompromissoClick();
    // The freight-letter print of the documents dialog: the letters it printed (refuses until the
    // freight-letter print is wired in through defineImpressaoCartaFreteDocumentos).
    CartasFreteImpressas imprimeCartaFreteDocumentos(bool p_imprimir);
    static void defineImpressaoCartaFreteDocumentos(std::function<CartasFreteImpressas(TF_eDoc&, bool)> Impressao);
    // The trip fuel report of the documents dialog: the fuel orders of the selected CT-es' trips.
    void abastecimentoViagemDocumentos(bool p_imprimir);

    // ---- boleto web-service hand-off queries ----
    // The notes of the loading lists (loading-list page) or the titles of the note (NF-e page).
    void reabrirNotasPlugBoleto();
    // The titles' boleto data again from the design text (the criteria of the visible page).
    void reabrirParametrosPlugBoleto();
    void fecharConsultasPlugBoleto();
    // The remittance type of the default account of the first title of the boleto integration
    // ("SM" when empty or without titles).
    std::string tipoRemessaContaPadrao();
    // Registers, renders and prints the boletos of the titles at the web service (titles without
    // our-number get one first); errors are red lines. The IN-lists it used are emptied.
    void incluirBoletosPlugBoleto();
    // The before-open handlers.
    void Visi(db::DataSet& DataSet);
    void Q_NotasPlugBoletoBeforeOpen(db::DataSet& DataSet);
    void Q_NotaSaidaPlugBoletoBeforeOpen(db::DataSet& DataSet);
    void Q_Obs_BancosBeforeOpen(db::DataSet& DataSet);
    void Q_SolicitaPlugBoletoBeforeOpen(db::DataSet& DataSet);
    db::Query Q_NotasPlugBoleto, Q_NotaSaidaPlugBoleto, Q_ParametrosPlugBoleto, Q_Obs_Bancos, Q_SolicitaPlugBoleto;
    std::string FSQLPlugBoleto;

    // ---- CT-e and trip pages (u_edoc_cte.cpp) ----
    // Entry methods: the CT-es under IN-list key 15 on the CT-e page, the trips under key 14 on
    // the trip page. The preparar... steps are what they do before showing.
    void gerenciarCTe();
    void gerenciarViagem();
    bool prepararCTe();
    bool prepararViagem();
    // The document context of the active page: MDF-e (its page visible and showing), CT-e (the
    // CT-e page active, or the trip page active and showing), NFS-e; else NF-e.
    bool contextoMDFe() const;
    bool contextoCTe() const;
    bool contextoNFSe() const;
    // The mode box's items of the CT-e pages and of the note pages (item 1 marked disabled when
    // FS-DA is not permitted).
    void carregarModosCTe();
    void carregarModosNFe();
    // The CT-e mode change to the mode box's description ("Normal", "FS-DA", "SVC-RS", "SVC-SP").
    void alterarModoCTe(const std::string& Descricao);
    // The manager's current mode into the mode box (at show); a failure shows the panel.
    void carregarModoEmissao();
    void exibirFalhaComunicacao(bool Visivel, const std::string& Texto);
    // The buttons, label and connection of the newly active page.
    void atualizarBotoesPagina();
    // The loading list's row changed: its trip CT-es (only for another loading list).
    void Q_RomaneioAfterScroll();
    void verificarCTeRomaneio(double SequencialRomaneio);
    void habilitaEdoc_Nfe_Cte(double SequencialRomaneio);
    void btnObservacoesViagemClick(QObject* Sender);
    // The marked CT-es of the active CT-e page (IN-list key 1) and the ids of its grid in order.
    std::vector<CTeSelecionado> selecionarCTe();
    std::vector<double> ordemGradeCTe();
    db::Query* consultaCTeAtiva();
    TransmissaoCTe& transmissaoCTe();
    // The composition of a CT-e's TX2 (the system's when empty; the tests give their own).
    TransmissaoCTe::Compositor compositorCTe;
    // The status of the CT-e service into the labels and the mode box, at most once until the
    // status timer runs out ("Atualiza" asks whenever its button is enabled).
    void consultarStatusCTe(bool PeloBotao = false);
    // The NFS-e page's status (u_edoc_nfse.cpp): no request; production, mode Normal, no contingency.
    void consultarStatusNFSe();
    // ---- NFS-e page (u_edoc_nfse.cpp) ----
    // Entry method: the service notes under IN-list key Chave on the NFS-e page alone; prepararNFSe
    // is what it does before showing (false: no note, the warning was shown).
    void gerenciarNFSe(int Chave);
    bool prepararNFSe(int Chave);
    // The NFS-e page visible and showing (the facades' NFS-e test).
    bool abaNFSeAtiva() const { return contextoNFSe(); }
    // The marked notes of the page under IN-list key 1, the NF-e selection query reopened.
    db::Query& selecionarNFSe();
    std::vector<NotaSelecionadaNFSe> notasSelecionadasNFSe();
    void marcarNFSe(AcaoSelecao Acao);
    void remarcarNFSe(const std::vector<double>& Ids);
    // The operations of the page's notes (errors in red; the marks restored).
    void enviarNFSe();
    void resolverNFSeFacade();
    void gerenciaReenvioemailsNFSe();
    void gerenciaEnvioemailsNFSe(const std::vector<NotaSelecionadaNFSe>& Selecao);
    TransmissaoNFSe transmissaoNFSe();
    // After a send or an e-mail re-send on the loading-list page (u_edoc_expedicao.cpp): the
    // carrier's e-mail of the notes' loading lists, then the clients' dispatch files.
    void expedicaoRomaneio(const std::vector<double>& Notas);
    // The composition of a note's RPS and the key step (the system's when empty; the tests give theirs).
    TransmissaoNFSe::Compositor compositorNFSe;
    TransmissaoNFSe::PedidoChave pedidoChaveNFSeTela;
    db::Query Q_NFSe;  // the notes (id_nota_fiscal) under IN-list key vChaveNFSe
    int vChaveNFSe = 0;
    db::DataSource DS_NFSe;
    ui::CxGrid* cxGridNFSeDBTb = nullptr;

    // ---- MDF-e page (u_edoc_mdfe.cpp) ----
    // Entry method: the closed manifests under IN-list key 16 on the MDF-e page alone.
    void gerenciarMDFe();
    bool prepararMDFe();
    void prepararConsultaMDFe();
    // The marked manifests (IN-list key 1); select all / clear all and invert; marking again after a run.
    std::vector<MDFeSelecionado> selecionarMDFeMarcados();
    void marcarTodosMDFe(int Valor);
    void inverterSelecaoMDFe();
    void remarcarSelecaoMDFe(const std::vector<double>& Ids);
    TransmissaoMDFe& transmissaoMDFe();
    TransmissaoMDFe::Compositor compositorMDFe;  // the tests give their own
    void enviarMDFeFacade();
    void resolverMDFeFacade();
    void encerrarFacade();
    void reenviarEmailMDFe();
    // Beside a loading list (its master list when set) or a trip: the page shown when closed
    // manifests of either come back (all unmarked). The trip page's scroll offers a new trip's.
    void verificarMDFeViagem(double SequencialRomaneio, double IdCteViagem);
    void habilitaEdocViagem(double SequencialRomaneio, double IdCteViagem);
    void Q_ViagemAfterScroll();
    void ativarPaginaMDFe();
    // (u_edoc_mdfe_eventos.cpp) The service status into the labels and the mode box; the mode
    // change ("NORMAL" or "CONTINGENCIA"); the cancel, print and preview branches of the facades;
    // the driver lookup (the employee's code, none without a choice) and inclusion; observations.
    void consultarStatusServicoMDFe(bool PeloBotao = false);
    void alterarModoMDFe(const std::string& Modo);
    void cancelarMDFeFacade();
    // The cancellation dialog of a CT-e or a manifest (justification only): true when confirmed.
    bool dialogoCancelamentoDocumento();
    void imprimirMDFe();
    void previewMDFeFacade();
    std::optional<double> pesquisarCondutor();
    void btnInserirCondutorClick(QObject* Sender);
    void btnObservacaoMDFeClick(QObject* Sender);
    db::Query Q_MDFe, Q_MDFeRomaneioViagem, Q_VerificaFatVia_MDFe;
    db::DataSource DS_MDFe;
    ui::CxGrid* cxGridDBTVMDFe = nullptr;
    ui::Button *btnObservacaoMDFe = nullptr, *btnInserirCondutor = nullptr;
    double v_id_cte_viagem_selecionado = 0;

    // ---- CT-e cancellation and cargo-insurance endorsement (u_edoc_cancelamento_cte.cpp) ----
    // The cancel facade's CT-e branch: the checks, the confirmation, the dialog, each CT-e, the
    // endorsement step; errors in red.
    void cancelarCTeFacade();
    // The endorsement step over the CT-es of the ids (after send, resolve and cancellation, and the
    // "Averbar Seguro" buttons); the grid marks restored.
    void processarAverbacaoSeguro(const std::vector<double>& Ids);
    void btnAverbarSeguroClick(QObject* Sender);
    // The undo of the selected CT-es' invoicing (trip page).
    void btnDesfazerFaturamentoCTeClick(QObject* Sender);
    // The insurer's service for the tests (the company's address setting when empty).
    std::function<ATMWebSvrPortType()> portaAverbacao;
    // The "Averbar Seguro" buttons of the CT-e and trip pages and the trip page's undo button.
    void montarBotoesCTe(QBoxLayout* CTe, QBoxLayout* Viagem);
    ui::Button *btnAverbarSeguroManual = nullptr, *btnAverbarSeguro = nullptr, *btnDesfazerFaturamentoCTe = nullptr;

    // ---- document-type facades (u_edoc_facades.cpp) ----
    void enviarFacade();
    void resolverFacade();
    void atualizarStatusFacade();
    void alterarModoFacade();
    void consultarDocumento(const std::string& Chave, TRetornoManager& Retorno, double Id);
    void exportarXmlCTe(const std::string& Chave, const std::string& Pasta);
    void gerenciaReenvioEmailsCte(const std::vector<CTeSelecionado>& Selecao);
    void enviarEmailCTe(const std::string& Chave, const std::string& Destinatario, const std::string& Numero,
                        double IdEntidade);
    // A destined document (Q_NotasDestinadas' current row) by vTipo: "Exportar", "Visualizar",
    // "Imprimir".
    bool modoDocumentoDestinado() const;
    void gerenciarDocumentoDestinado(db::Query& Notas);
    db::Query Q_NotasDestinadas, Q_XMLMDeExportados;
    std::string vTipo;

    // ---- printing and preview (u_edoc_impressao.cpp) ----
    void imprimeFacade();
    void previewFacade();
    void previewNFe();
    void previewNFSe();
    void previewCTe();
    // The notes' print and preview of the NF-e pages or of the NFS-e page (NFSe).
    void imprimirNotas(bool NFSe);
    void visualizarNotas(bool NFSe);
    // The manager's PDF of a print address into the private temporary folder as Nome: fetched
    // only over http(s) with the client's time limits, and refused when it is not a PDF.
    std::string baixarPDF(const std::string& Endereco, const std::string& Nome);
    // The conference reports over IN-list key 5 (notes, normal CT-es) and 25 (manual CT-es),
    // laid out; none when they have no rows.
    std::shared_ptr<const report::Document> relatorioDanfeConferencia(bool Cancelado);
    std::shared_ptr<const report::Document> relatorioDacteConferencia(bool Manual);
    // The NFS-e conference copy (RelatorioNFSe) over key 5: the service notes, their service items
    // and titles; and the notes' copy of either page.
    std::shared_ptr<const report::Document> relatorioNFSeConferencia(bool Cancelado);
    std::shared_ptr<const report::Document> relatorioConferenciaNotas(bool NFSe, bool Cancelado);
    int contadorPaginasDacte() const { return vContadorPaginasDacte; }

    ui::CxGrid *cxGridDBTCTeAvulso, *cxGridDBTViagem;
    ui::Button* btnObservacoesViagem;
    db::Query Q_Cte, Q_Viagem, Q_ViagemCteNfe, Q_VerificaFat_NFe_CTe;
    db::DataSource DS_Cte, DS_Viagem;
    double v_id_viagem_romaneio = 0;
    double v_sequencial_romaneio_viagem = 0;

    ClienteManager& cliente() { return *cliente_; }

    // ---- notes on paper forms and their cancellation (u_edoc_formulario_tela.cpp) ----
    // "Imprime" of the printed-note panel: the selection's checks, the paper form on the printer,
    // the number confirmation, each note through its category's layout, marked printed ("A") only
    // after the printer accepted it; the lists again in every case.
    void btnImprimeNotaClick(QObject* Sender);
    void ImprimirNotasFormulario(db::Query& Selecao);
    void AtribuiPropriedadesImpressora();
    // The user's preferred printer (trimmed), else the default one.
    QString impressoraFormulario() const;
    // "Integral" (0) and "Formulário" (1): the cancellation of printed notes.
    void cancelarImpressao(int pImprime);
    void BtnCancelaIntegralClick(QObject* Sender);
    void BtnCancelaFormularioClick(QObject* Sender);
    // "Formulário" only while the loading-list page is active.
    void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);
    void CancelarNotaImpressa(double IdNotaFiscal);
    // The NF-e selection's cancellation checks with their boxes; none when a warning stopped it.
    std::optional<VerificacaoCancelamento> verificarSelecaoCancelamentoNFe();
    // The freight letters of the selected CT-es (u_edoc_carta_frete.cpp): printed without dialog
    // or previewed; the plain routine for any caller is imprimirCartasFrete (edoc/prints/carta_frete.h).
    void imprimeCartaFrete(bool p_imprimir);
    OpcoesCartaFrete opcoesCartaFrete(bool p_imprimir);
    // "Comprovantes": the selection's check, the option dialog, the receipts and the stub list.
    void btnComprovanteClick(QObject* Sender);
    // "Exportar para Excel" of the loading-list page: the loading list's grid into a workbook, when
    // the list has rows.
    void btnExportaRomaneioExcelClick(QObject* Sender);
    void imprimeComprovante(const std::vector<double>& Notas, int linhas, bool Visualiza);
    void imprimeRelacaoCanhotos(const std::vector<double>& Notas, bool Visualiza);

    // ---- point-of-sale calls (edoc/screens/u_edoc_nfce.cpp) ----
    void setarParametrosEDocNFCe(double empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                 TOrigemEnvio_Log Origem_Envio_log);
    double GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio);
    NFCePontoVenda& pontoVenda();
    // The coupon lifecycle on the screen's point-of-sale state (edoc/pos/nfce_envio.h says what each
    // does). The send composes the coupon from the database, in the environment of the screen's
    // label, else the one the manager's status shows.
    bool EnviarNFCe(double idCupom, const FitaNFCe& mmFita, const FormaEmissaoNFCe& FormaEmissaoSelecionada,
                    TTipoEnvioNFCe TipoEnvio);
    bool ReenviarNFCe(double idCupom, const FitaNFCe& mmFita, const FormaEmissaoNFCe& FormaEmissaoSelecionada,
                      const std::string& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente);
    std::string ResolverNFCe(double id_cupom, const std::string& chave_Acesso, const FitaNFCe& mmFita,
                             TTipoEnvioNFCe TipoEnvio);
    TRetornoManager ConsultarNFCe(double id_Cupom, const std::string& chave_Acesso, const FitaNFCe& mmFita,
                                  TTipoEnvioNFCe TipoEnvio);
    void CancelarNFCe(double id_Cupom, const std::string& chave_Acesso, const std::string& Justificativa,
                      const FitaNFCe& mmFita, const std::string& UserName, TTipoEnvioNFCe TipoEnvio);
    void DescartarNFCe(double id_cupom, const std::string& chave_Acesso, const FitaNFCe& mmFita, TTipoEnvioNFCe TipoEnvio);
    TRetornoManager InutilizarNFCe(const std::string& Serie, const std::string& NotaIni, const std::string& NotaFin,
                                   const std::string& motivo, bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio);
    void ImprimirNFCe(const std::string& chave_acesso, const FitaNFCe& mmFita);
    void PreviewNFCe(const std::string& chave_acesso, const FitaNFCe& mmFita);
    std::string ImprimirNFe_NFCeManagerEdoc(double ID_CUPOM, const std::string& chave_acesso, TTipoEnvioNFCe TipoEnvio,
                                            const std::string& TipoImpressao);
    void EnviarEmailNFCe(double idCupom, const std::string& Emails, const std::string& Chave_Acesso,
                         const FitaNFCe& mmFita, TTipoEnvioNFCe TipoEnvio);
    std::string RecuperarXMLNFCe(const std::string& chave_acesso, const FitaNFCe& mmFita, double id_Cupom,
                                 TTipoEnvioNFCe TipoEnvio, const std::function<bool(const std::string&)>& Abrir = {});
    void RegistrarLogNFCe(const std::string& Ocorrencia, const FitaNFCe& mmFita,
                          const std::optional<std::string>& TextoFita, double idCupom);
    void GravarXMLRetornoSefaz(const std::string& XMLEnvio_RetornadoSEFAZ, const std::string& RetornoSEFAZ,
                               double id_cupom);
    void TratarRejeicaoManagerNFCe(const std::string& retorno, double idCupom);
    // ---- CF-e SAT coupons (edoc/screens/u_edoc_sat.cpp) ----
    // The send of a coupon in typing to its terminal's SAT (D -> P -> A); the tape shows the steps,
    // a failure is written in red and returned in the description (the coupon stays "P").
    TRetornoManager EnviarCFeSAT(double id_Cupom, const FitaNFCe& mmFita, const FormaEmissaoNFCe& FormaEmissaoSelecionada,
                                 TTipoEnvioNFCe TipoEnvio);
    // Asks the SAT first: authorised or cancelled there only refreshes the coupon (true); unknown
    // there sends it again (true when then authorised).
    bool ReenviarCFe(double idCupom, const FitaNFCe& mmFita, const FormaEmissaoNFCe& FormaEmissaoSelecionada,
                     const std::string& UserName, TTipoEnvioNFCe TipoEnvio);
    // Cancels an authorised coupon at the SAT (A -> C): the coupon's cancellation stays only with
    // the SAT's stat "07000". The justification is stored on the coupon, never sent.
    void CancelarCFe(double id_Cupom, const std::string& chave_Acesso, const std::string& Justificativa,
                     const FitaNFCe& mmFita, const std::string& UserName, TTipoEnvioNFCe TipoEnvio);
    bool semControle() const { return FSemControle; }
    bool existeGuiaRecolhimentoOrdem() const { return V_ExistGuiaRecolhimento; }

    // ---- invoicing undo and documents print (u_edoc_desfazer.cpp, u_edoc_documentos.cpp) ----
    // "Desfazer Faturamento" of the loading-list page: the check, the questions, then each selected
    // note undone as one unit (an error rolls that note back and reaches the user).
    void btnDesfazerClick(QObject* Sender);
    // "Monitoramento" and the trip hand-offs after a send and a cancellation (u_edoc_monitoramento.cpp).
    void BtnMonitoramentoClick(QObject* Sender);
    void monitoramentoPosEnvio(const std::vector<double>& Notas);
    void monitoramentoPosCancelamento(const std::vector<double>& Notas);
    // The selection as the undo check reads it (invoiced order, re-delivery mark).
    std::vector<DocumentoSelecionado> documentosDesfazer(db::Query& Selecao);
    // "Documentos": the boleto web service's registration ("PM", "PA"), or the duplicatas and the
    // boleto preview of the selected authorized or contingency notes ("SM").
    void btnDocumentosClick(QObject* Sender);
    // The standard duplicata's preview and the boleto preview of a company (the tests give their
    // own; empty: the reports themselves).
    std::function<void()> previewDuplicata;
    std::function<void(double Empresa)> visualizarBoletos;
    // The return voucher of an entry note (its unused customer-credit occurrence reports); none
    // without rows. The preview of such a report (the tests give their own; empty: the viewer).
    std::shared_ptr<const report::Document> relatorioVoucher(double IdNotaFiscal);
    std::function<void(std::shared_ptr<const report::Document>)> previewRelatorio;
    // The pending delivery receipts: the outgoing notes, not cancelled, of the customers of the
    // loading lists (IN-list key 14) issued at least the sales parameters' days ago without a
    // receipt stub number; none without rows or when the company does not print them.
    std::shared_ptr<const report::Document> relatorioCanhotosPendentes();
    // The company's logo of the screen's reports (voucher, fuel orders, conference copies), read
    // once while the screen is open; empty when it cannot be read.
    const QImage& logoEmpresaTela();
    // A data field of those reports: the column of its name at x, y (mm), w wide, one line high.
    static report::DataField& campoRelatorio(report::Band& Banda, const char* Nome, double x, double y, double w);
    // The fuel orders of the marked CT-es' trips (u_edoc_abastecimento.cpp): printed on the default
    // printer (true) or previewed; none gives "Não foi Encontrado Dados para a Impressão!". The
    // report over the CT-es of IN-list key 5 (none without orders).
    void previewAbastecimentoViagem(bool p_imprimir);
    std::shared_ptr<const report::Document> relatorioAbastecimentoViagem();

    QImage vLogoEmpresa;
    int vTagLogoEmpresa = 0;

    // ---- components ----
    ui::PageControl* PageControl1;
    ui::TabSheet *TabSheetNFe, *TabSheetCTe, *TabSheetNFSe, *TabSheetRomaneio, *TabSheetOrdemCompra, *TabSheetViagem,
        *TabSheetMDFe, *TabSheetDFe;
    ui::GroupBox* GroupCancelamento;
    ui::Label *lblNFeId, *lblNFeTipo, *lblNFeDocumento, *lblNFeSituacao, *lblNFeModo, *lblNFeChave;
    ui::CxGrid* DBTVRomaneio;
    ui::CxGrid* DBTVOrdemCompra;
    ui::Button *btnDesfazer, *btnObservacoesRomaneio, *btnObservacoesCompraGado;

    ui::Panel* Panel1;
    ui::Button *btnEnvia, *btnResolve, *btnCancela, *btnImprime, *btnPreview, *btnReenvia, *btnExporta, *btnInutiliza,
        *btnDocumentos, *BtnCertificados, *btnComprovante, *btnEncerra, *BtnMonitoramento, *btnTermoCompromisso;
    ui::Label* LblDanfeDacte;
    ui::GroupBox* GroupBoxEdoc;
    ui::Label *lblAmbiente, *LBLSituacao, *lblSefaz, *lblScan;
    ui::ComboBox* comboModo;
    ui::Button* btnAtualizaStatus;
    ui::GroupBox* GroupBoxMotivoContingencia;
    ui::ComboBox* ComboBoxMotivoContingencia;
    ui::CheckBox* CheckUtilizaImpressaoEdoc;
    ui::ComboBox* ComboBoxImpressoras;
    ui::GroupBox* GroupBoxProgresso;
    QTextEdit* RichProgresso;
    ui::Panel* pnlStatusComunicacaoManager;
    QTextEdit* MemoMensagemFalhaComunicacao;

    ui::Panel* Panel4;
    ui::Button *btnSelecionarTodos, *btnDesmarcarTodos, *btnInverterSelecao, *btnExcelRomaneio;

    ui::Panel* Pnl_Impressao;
    ui::Button *btnImprimeNota, *BtnCancelaIntegral, *BtnCancelaFormulario;
    // The printed-note mode's own receipts and documents buttons (the "Py" twins of btnComprovante and
    // btnDocumentos, on the same handlers).
    ui::Button *btnComprovantePy, *btnDocumentosPy;

    ui::Panel* pnlVerificaCertificado;
    ui::Label *lblInfoCertificado, *lblInfoDataCertificado;
    ui::Panel* pnlAlerta;

    QTimer* TimerAtualizaStatus;
    QTimer* TimerStandBy;

    db::Query Q_NFe, Q_OrdemCompra, Q_Romaneio, Q_NFeSelecionada, Q_UsuarioPreferencias;
    db::DataSource DS_OrdemCompra, DS_Romaneio;

    std::string vIdentificador;
    // The loading list of the loading-list page's first row when it opened (the page's scroll
    // compares each new row against it).
    double v_sequencial_romaneio_selecionado = 0;

protected:
    void FormShow(QObject* Sender) override;

private:
    enum class Pagina { NFe, Romaneio, OrdemCompra, CTe, Viagem };
    void mostraPagina(Pagina pagina);
    void FormClose(QObject* Sender, ui::CloseAction& Action);
    void CheckUtilizaImpressaoEdocClick(QObject* Sender);
    void configuraManager();
    void percorreSelecao(AcaoSelecao acao);
    void leParametrosPagina();
    ui::Button* botao(QWidget* pai, const char* nome, const char* titulo);
    void ligaHook(ui::Button* b, const char* operacao);
    void ligaDocumentosTransporte();
    std::shared_ptr<CartasFreteImpressas> cartasFreteImpressas_;

    // The follow-ups of a send and a resolve (the card capture; the other steps are still hooks).
    void posEnvioNFe(const std::vector<double>& Notas);
    void posResolveNFe(const std::vector<double>& Notas);
    // The observation editor of the selected notes (all in typing, or one of them cancelled).
    void observacoes();
    // The progress log as the widget-free steps write it.
    LogManager logTela();
    // The boleto step after an NF-e send: produced here ("SM") or registered at the web service
    // ("PM", "PA"); its errors are red lines.
    void boletosPosEnvio(const std::vector<double>& Notas);
    std::vector<double> idsSelecao(db::Query& Notas);
    void prepararConsultasPlugBoleto();

    std::unique_ptr<ClienteManager> cliente_;
    std::unique_ptr<TransmissaoNFe> transmissao_;
    std::unique_ptr<CancelamentoNFe> cancelamento_;
    net::Settings http_;
    int itemModoAnterior_ = 0;
    std::optional<ParametrosEDoc> parametros_;
    bool FSemControle = false;
    db::Value vIdEntidadeUsuario;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    bool V_ExistGuiaRecolhimento = false;
    int V_QtdeReentradaSelecionado = 0;
    bool vPermiteContigenciaFSDA = true;
    bool utilizaNFe_ = true;
    Pagina pagina_ = Pagina::NFe;
    std::unique_ptr<TransmissaoCTe> transmissaoCTe_;
    std::unique_ptr<TransmissaoMDFe> transmissaoMDFe_;
    std::unique_ptr<NFCePontoVenda> pontoVenda_;
    int vContadorPaginasDacte = 0;
    // A service status query under its unit's wait flag: it runs while Flag is set (the status
    // timer sets every unit's flag again; PeloBotao with the "Atualiza" button enabled sets it
    // too); a query that fails leaves the flag set and raises; one that ran disables the button and
    // starts the timer. False when nothing was asked.
    bool consultaStatusComEspera(bool& Flag, bool PeloBotao, const std::function<void()>& Consulta);
    void prepararConsultasCTe();
    void montarPaginasCTe();
    bool prepararPaginaCTe(ui::TabSheet* Pagina, db::Query& Lista, const char* Aviso);
    std::pair<ui::CxGrid*, QVBoxLayout*> montaGradeLista(ui::TabSheet* Pagina, const char* Nome, db::Query& Q,
                                                         db::DataSource& DS);
};

// The name of a merged print: Prefixo ("Danfe", "Dactes") + the moment "ddmmyyyyhhmmss" + ".pdf".
std::string nomePDFUnido(const std::string& Prefixo);

// The checks of the CT-e XML export and e-mail re-send: a selected CT-e in neither "A" nor "C"
// (their numbers joined by ","), or none selected, stops the operation with the warning.
std::optional<std::string> verificaSelecaoExportaXMLCTe(const std::vector<CTeSelecionado>& Selecao);
std::optional<std::string> verificaSelecaoReenviarEmailCTe(const std::vector<CTeSelecionado>& Selecao);
// The CT-e list reopened with the ids' CT-es marked again.
void reselecionarCTe(db::Query* Lista, const std::vector<double>& Ids);

// The manager's form while one exists (the last one created): the trip-monitoring console sends its
// lines to its log while it is visible.
extern ui::FormRef<TF_eDoc> F_eDoc;

// "Certificados": the stand-alone notes' certificate and guide dialog, registered by that library
// at load (edoc does not link it); called once per selected document with its id and company.
// CertificadosEDoc is the button's click: the selection, then the dialog for each document.
using AbreCertificadoEDoc = std::function<void(double IdNotaFiscal, double Empresa)>;
void RegistraCertificadosEDoc(AbreCertificadoEDoc Abre);
void CertificadosEDoc(TF_eDoc& Gerenciador);

} // namespace orbek
