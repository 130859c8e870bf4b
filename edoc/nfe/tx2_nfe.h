#pragma once
// The NF-e's TX2 groups and the rules they follow, without widgets: the layout of the fields this
// system writes (each value's size and format checked before it is written), a strict reader of a
// composed text, the invoice and duplicates, the fuel-origin parts, the payment rules (means,
// card brand, the technical note's date), the e-mail lines, the issuer's series check and the
// note's model and type. A group is built apart and added whole: a refused field adds nothing.
#include "edoc/manager/cliente_manager.h"
#include "edoc/manager/tx2.h"
#include "edoc/nfe/tx2_nfe_lote.h"
#include "platform/db/db.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

// A note: its id, its TX2 text once composed, its access key, and its situation (as the manager
// screen closes on it).
struct TNFe {
    double id_nota = 0;
    std::vector<std::string> NFe;
    std::string chave_acesso;
    std::string descricaoFormaEmissao;
    std::string situacao;
    std::string descricao_situacao;
};

// ---- Layout of the fields ----

enum class FormatoCampo {
    Texto,    // Min..Max characters
    Digitos,  // Min..Max digits
    Decimal,  // up to Min integer digits and exactly Max decimals, point as separator
    Data,     // YYYY-MM-DD
    Lista,    // one of the values of Valores ("|" separated)
    DataHora, // YYYY-MM-DDThh:mm:ss and the offset (-11:00 .. +12:00, whole hours)
};
struct CampoLayout {
    const char* nome;
    FormatoCampo formato;
    int min;
    int max;
    const char* valores = "";
};
// The layout of a field name (case-sensitive, as written); none for a field outside the table.
const CampoLayout* campoLayoutNFe(std::string_view Nome);
// The same ignoring letter case (the table's names are unique so).
const CampoLayout* campoLayoutNFeSemCaixa(std::string_view Nome);
// Why the value may not be written in the field; none when it may.
std::optional<std::string> recusaCampo(const CampoLayout& Campo, std::string_view Valor);

// Appends "Nome=Valor" after checking the value against the field's layout (ErroTX2: the field,
// the value and the rule). A field outside the table is refused too.
void incluirCampoConferido(std::vector<std::string>& Linhas, std::string_view Nome, std::string_view Valor);
// The current row's fields as incluirCamposTX2 writes them (every column but the last, NULL
// omitted), each checked. A column whose name begins with "_" is the statement's own check, read
// by the builder and never written.
void incluirCamposConferidos(std::vector<std::string>& Linhas, const db::DataSet& Consulta);

// A composed NF-e text read back: "INCLUIR" .. "SALVAR" once, items, invoices and parts nested
// and closed in order, every line "name=value" between, and every field of the layout table valid.
// Then the rules the authority applies to the whole text: the layout version of a document (a text
// with ID_A03); every W total present the sum
// of what the items send and vNF_W16 its formula, to the cent; each item's ICMS its base times its
// rate; the issuer's dates with an offset of Brazil (-02:00 to -05:00); the destination's share (NA) in every item of an interstate sale to a consumer who is not a
// taxpayer; the export's place only in an outgoing note; cNF_B03 other than nNF_B08; the emission
// type the model admits; a description (xPag_YA02a) for the payment means 99.
// Returns the reason of the first line or rule it cannot accept (none: readable).
std::optional<std::string> conferirTX2NFe(const std::vector<std::string>& Linhas);

// ---- Responsible technician ----

// The CSRT lines of a document (idCSRT_ZD08, hashCSRT_ZD09) when the company sends the hash and
// technical note 2020.005 is in force. Without a CSRT (or its identifier) no hash is sent and Aviso
// holds the red line that says why.
struct CSRTDocumento {
    std::vector<std::string> linhas;
    std::string aviso;
};
CSRTDocumento linhasCSRT(bool EnviaHash, bool NotaTecnicaVigente, std::string_view IdCSRT,
                         const std::optional<std::string>& CSRT, std::string_view ChaveAcesso);
inline constexpr const char* kMsgSemCSRT =
    "Atenção! O CSRT do responsável técnico não está cadastrado nos parâmetros do eDoc: o hashCSRT não será enviado.";

// ---- Invoice and duplicates ----

// The invoice of the note ("INCLUIRCOBRANCA" nFat_Y03, vOrig_Y04, vDesc_Y05, vLiq_Y06
// "SALVARCOBRANCA") from its duplicates of value above 0, and then one block per duplicate
// (nDup_Y08 "001", "002".., dVenc_Y09, vDup_Y10) ordered by number, due date and value. No
// invoice row, no duplicates.
void gerarCobrancaNFe(std::vector<std::string>& Linhas, double IdNotaFiscal);
void gerarCobrancaNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote);
// The duplicate number of a row (three digits).
std::string numeroDuplicata(int Linha);

// ---- Observations to the authority ----

// The ObsCont fields of the note, first row only (xCampo_Z05, xTexto_Z06): "Filial" with the
// order's obs_cont for an outgoing note, "Precoce_MS" with the settlement's early-slaughter map
// number for a settlement's entry note, "ValorContainer" with the coverage value of the order's
// containers when the company's sales parameters send it (informa_valor_container).
void gerarObsContNFe(std::vector<std::string>& Linhas, double IdNotaFiscal);
void gerarObsContNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote);

// ---- Item parts ----

// The fuel-origin parts ("INCLUIRPARTE=LA18" indImport_LA19, cUFOrig_LA20, pOrig_LA21
// "SALVARPARTE=LA18"), the export detail parts and the import declarations (an entry note's items:
// "INCLUIRPARTE=DI" nDI_I19, dDI_I20, xLocDesemb_I21, UFDesemb_I22, dDesemb_I23, tpViaTransp_I23a,
// vAFRMM_I23b (way 1 only), tpIntermedio_I23c, CNPJ_I23d and UFTerceiro_I23e (not for type 1),
// cExportador_I24, then per addition "INCLUIRPARTE=ADI" nAdicao_I26, nSeqAdic_I27 (its row number),
// cFabricante_I28, vDescDI_I29 (when not zero), nDraw_I29a "SALVARPARTE=ADI", "SALVARPARTE=DI") of
// every item of a note, and the export fields of the items' order items (nDraw_I51, nRE_I53, in
// the item after its import declaration; a drawback its export detail carries is sent there only),
// read once (four statements whatever the number of items) and grouped by item.
struct PartesItensNFe {
    std::vector<std::pair<double, std::vector<std::string>>> origemCombustivel;  // item id, lines
    std::vector<std::pair<double, std::vector<std::string>>> exportacao;         // item id, lines
    std::vector<std::pair<double, std::vector<std::string>>> importacao;         // item id, lines
    std::vector<std::pair<double, std::vector<std::string>>> camposExportacao;   // item id, lines
    const std::vector<std::string>* deItem(double IdItemNota) const;
    const std::vector<std::string>* exportacaoDeItem(double IdItemNota) const;
    const std::vector<std::string>* importacaoDeItem(double IdItemNota) const;
    const std::vector<std::string>* camposExportacaoDeItem(double IdItemNota) const;
};
PartesItensNFe lerPartesItensNFe(double IdNotaFiscal);
PartesItensNFe lerPartesItensNFe(double IdNotaFiscal, LoteGruposNFe& Lote);
// The fuel-origin parts of one item (a single item's query; the composition uses the note's).
void gerarGrupoOrigemCombustivel(std::vector<std::string>& Linhas, double IdItemNota);

// The indirect-export detail of one item: per export record of the item "INCLUIRPARTE=detExport",
// "nDraw_I51=" + the item's drawback number when it has one, "INCLUIRPARTE=ExportInd" nRE_I53,
// chNFe_I54, qExport_I55 "SALVARPARTE=ExportInd", "SALVARPARTE=detExport"; without records but
// with a drawback number a detExport part holding only nDraw_I51; neither: nothing.
void gerarGrupoExportacaoItem(std::vector<std::string>& Linhas, double IdItemNota);

// The export fields of one item's order item: nDraw_I51 (drawback) and nRE_I53 (export
// registration, its digits), in the item's block; nothing in layout 3.10 or without an order item.
void GerarItemExportacao(std::vector<std::string>& Linhas, double IdItemNota);

// ---- References ----

// The reference of a complementary entry note to the entry note it complements (same supplier,
// the number and series it names): by key (refNFe_BA02) when the complemented note is authorised,
// else by its model-01 data (cUF_BA04, AAMM_BA05, CNPJ_BA06, mod_BA07 "01", serie_BA08, nNF_BA09),
// or for a supplier with a CPF as a producer note (cUF_BA11 .. nNF_BA17, model "04", "ISENTO"
// without a registration); one "Nref" part.
void gerarReferenciaComplementoEntrada(std::vector<std::string>& Linhas, double IdNotaFiscal);
void gerarReferenciaComplementoEntrada(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote);

// The other documents a note refers to, one "Nref" part each, in this order: the entry notes of
// the goods an outgoing note of indirect export exports (the keys of its items' export records,
// authorised when they are ours; the entry notes its stand-alone items link and, for a category of
// indirect export, those loaded into its order's containers, once closed or authorised), the
// documents a return note gives back (not cancelled or rejected; by key when authorised or when it
// has one, a CT-e by refCTe_BA19, else as a producer note of model 04 or by its model-01/02 data),
// the related outgoing NF-e of an entry note not returned by it, the related notes of an outgoing
// note and the documents its stand-alone note refers to (a third party's key, or one of our notes
// once authorised), and, for an export-batch sale, the notes that shipped its batch, the returned
// fiscal-printer coupons (mod_BA21, nECF_BA22, nCOO_BA23), the returned CF-e SAT and NFC-e by key,
// the ranchers' notes of a settlement's entry note (by key, else as producer notes), and the
// returned note of a return of an indirect-export sale. All in one statement. A reference whose key
// or data are missing is refused with a clear message.
void gerarReferenciasNFe(std::vector<std::string>& Linhas, double IdNotaFiscal);
void gerarReferenciasNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote);

// The recipient's name sent: the fixed homologation text in environment 2.
std::string nomeDestinatarioNFe(std::string_view Nome, int Ambiente);
inline constexpr const char* kNomeHomologacao = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

// ---- Payment ----

// The card brand's code: VISA 01 ... TICKET 27 (compared in upper case), "AMERICAN EXPRESS" 03;
// any other 99.
std::string codigoBandeiraCartao(std::string_view Bandeira);
// The payment means of an outgoing note by its collection species type: AV 01, CH 02, CA 05,
// CO 15, any other 99.
std::string meioPagamentoEspecie(std::string_view TipoEspecie);
// The description of the means 99 when neither the note nor its collection species gives one.
inline constexpr const char* kDescricaoOutrosPagamentos = "Outros";
// Whether the means is one of 16 to 19 (accepted only from the technical note's date on).
bool meioPagamentoVigenciaRestrita(std::string_view Meio);
// The red line of a means 16-19 before the date ("Atenção! Os Códigos de Meio de Pagamento ...").
std::string mensagemMeioPagamentoAntesVigencia(const db::DateTime& Vigencia, std::string_view Ambiente);
// Whether technical note 2020.006's date is in force: after 01/01/2021 and not after now. A null
// date (no row) is never in force.
bool notaTecnicaEmVigor(const std::optional<db::DateTime>& Vigencia, const db::DateTime& Agora);
// Whether a technical note's date (none: never) is reached at the moment given.
bool vigenciaAlcancada(const std::optional<db::DateTime>& Vigencia, const db::DateTime& Agora);
// Removes the indIntermed_B25c line (its name compared ignoring case); returns whether there was one.
bool removerIndIntermed(std::vector<std::string>& Linhas);
// The intermediary flag the written lines hold: "1" for "indIntermed_B25c=1" (name in any case),
// else "0".
std::string flagIntermediador(const std::vector<std::string>& Linhas);
// The date from which a technical note applies to the company, model and environment letter
// (orbek_pdv.datavigencianotatecnica on the connection given); none when never.
std::optional<db::DateTime> dataVigenciaNotaTecnicaEmpresa(db::Database& Banco, const std::string& Codigo,
                                                           const std::string& Modelo, const std::string& Ambiente,
                                                           double Versao, double Empresa);

// A payment means the layout accepts only from the technical note's date on: the red line of
// the composition; the note is sent back to typing by the send (nothing of it is written here).
class ErroMeioPagamento : public ErroTX2 {
public:
    using ErroTX2::ErroTX2;
};

// What the payment groups need besides the note: the environment letter ("P" or "H", its caption
// for the messages) and the server's clock.
struct ContextoPagamentoNFe {
    std::string ambiente = "P";
    db::DateTime agora;
};
// The payment groups of a note (YA per payment, YB for the intermediary), after the lines written
// so far (their indIntermed_B25c gives the intermediary flag). A card-paid outgoing note gets one
// YA per card transaction; otherwise the note's means (by purpose, type and collection species).
// Without card payment and with technical note 2020.006 not in force the indIntermed_B25c line is
// removed. Means 16 to 19 before that note's date raise ErroMeioPagamento with the red line.
void gerarGrupoPagamentoNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, const ContextoPagamentoNFe& Contexto);
void gerarGrupoPagamentoNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, const ContextoPagamentoNFe& Contexto,
                            LoteGruposNFe& Lote);

// ---- The composition ----

// The fields of a note's document groups (A-C, E, W, X, Z, ZD of Q_TagsNFe) as lines, with what the
// composition reads of them.
struct CamposDocumentoNFe {
    std::vector<std::string> linhas;
    std::string ID_A03;            // "NFe" + access key
    int tpNF = 1;                  // 0 entry, 1 outgoing
    int serie = 0;
    bool emitentePessoaFisica = false;
    std::vector<std::string> referencias;  // the Nref parts of the other reference queries
};
// The fields of one item (Q_TagsNFeItem).
struct CamposItemNFe {
    double idItemNota = 0;
    std::vector<std::string> linhas;
};
// Where the composition takes the document's and the items' field groups from. The items come in
// one call (one statement for the note).
class FonteCamposNFe {
public:
    virtual ~FonteCamposNFe() = default;
    virtual CamposDocumentoNFe documento(double IdNotaFiscal) = 0;
    virtual std::vector<CamposItemNFe> itens(double IdNotaFiscal) = 0;
    // The notes of a batch: the statements of the other groups (references, invoice, parts,
    // payment, e-mail...) read them all at the first note's need.
    virtual void lote(std::vector<double> IdsNotas) { grupos_.lote(std::move(IdsNotas)); }
    LoteGruposNFe& grupos() { return grupos_; }

private:
    LoteGruposNFe grupos_;
};
// The statements of the groups gerarTX2NFe reads through a source's batch for an outgoing note, in
// the order it reads them (an entry note also reads its category's check).
std::vector<const ConsultaGrupoNFe*> consultasGruposNFe();
// The groups' statements, each beside the group it writes.
extern const ConsultaGrupoNFe kConsultaResponsavelTecnicoNFe, kConsultaComplementoEntradaNFe, kConsultaReferenciasNFe,
    kConsultaFaturaNFe, kConsultaDuplicatasNFe, kConsultaObsContNFe, kConsultaOrigemCombustivelNFe, kConsultaExportacaoNFe,
    kConsultaItemExportacaoNFe, kConsultaImportacaoNFe, kConsultaPagamentoNFe, kConsultaCartoesNFe, kConsultaEmailNFe,
    kConsultaCategoriaEntradaNFe;
// The system's source: the document fields (Q_TagsNFe: groups A-C, E, W and X of layout 4.00, from
// the note with its company, recipient and carrier; only notes the session may see) and the items'
// product fields (Q_TagsNFeItem), in the environment given ("H" homologation, any other production).
// The rules that decide a field's value are in the statements; each value is checked as written.
// The installation's name (NomeBaseDados, read when first needed unless given) decides the boxes of
// "RODAVAV". What a row may not send as it stands (a GTIN whose check digit fails, an item without
// NCM, CFOP or its taxes, a CFOP of another kind of operation, a tax value that is not its base
// times its rate, a total that is not the sum of the items, a vehicle without its plate's state,
// ...) stops the composition with the note's or the item's reason.
class FonteCamposNFeBanco : public FonteCamposNFe {
public:
    explicit FonteCamposNFeBanco(std::string Ambiente, std::optional<std::string> Instalacao = std::nullopt);
    CamposDocumentoNFe documento(double IdNotaFiscal) override;
    std::vector<CamposItemNFe> itens(double IdNotaFiscal) override;
    // The notes of a batch: the document fields and the items of them all are read in one statement
    // each when the first of them asks for them, the other groups as the base reads them, and each
    // note takes its own (a note outside the batch reads alone).
    void lote(std::vector<double> IdsNotas) override;
    // Runs every statement of the batch and walks its rows without composing anything: what
    // reading the batch costs.
    void lerLoteSemCompor();

private:
    struct ItensNota {
        double id = 0;
        std::vector<CamposItemNFe> itens;
        std::optional<std::string> recusa;  // the first refused item's reason: the note is not composed
    };
    std::string instalacao();
    void montarItens();
    void lerItens(const std::vector<double>& IdsNotas);
    std::vector<double> lote_;
    std::vector<ItensNota> itensLote_;
    bool loteLido_ = false;
    std::string ambiente_;
    std::optional<std::string> instalacao_;
    // The document fields, in the source's environment.
    LoteGruposNFe documentos_;
    // Prepared from its second use on: a run of batches that keeps one source plans it once, a
    // single note costs no more round trips than a plain statement.
    db::Query consultaItens_;
    int usosItens_ = 0;
};

struct ContextoNFe {
    std::string ambiente = "P";  // the environment letter (the label's first letter)
    db::DateTime agora;          // the server's clock
    bool enviaHashCSRT = false;  // envia_hash_resp_tecnico = 1
    bool notaTecnicaCSRTVigente = false;  // technical note 2020.005 (1.20) in force
    std::string idCSRT;          // id_csrt_resp_tecnico
    std::optional<std::string> CSRT;
    std::string impressora;      // the printer the manager prints on (the screen's choice); none: omitted
    LogManager log;
};

// The context of a note's composition from the database: its company's parameters (the hash
// switch, the CSRT identifier and the CSRT itself), whether technical note 2020.005 (1.20) is in
// force for the note's company, model and environment, and the server's clock.
ContextoNFe lerContextoNFe(double IdNotaFiscal, const std::string& Ambiente, LogManager Log = {});

// The responsible technician's fields of the note's company (CNPJ_ZD02, xContato_ZD04, email_ZD05,
// fone_ZD06; none without a CNPJ) followed by the CSRT lines.
void gerarResponsavelTecnicoNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, const ContextoNFe& Contexto,
                                const std::string& ChaveAcesso);
void gerarResponsavelTecnicoNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, const ContextoNFe& Contexto,
                                const std::string& ChaveAcesso, LoteGruposNFe& Lote);

// Composes the note's TX2 text in the fixed order: "INCLUIR", the document fields (the entry-
// category check for an entry note, the issuer's series check, the responsible technician's hash),
// the references, the invoice and duplicates, the ObsCont fields, the AUTXML parts, the items with
// their DI, export and LA18 parts, the payment groups, the e-mail lines, "SALVAR"; the text is read
// back by conferirTX2NFe and stored with the note. Sets NFe.NFe and NFe.chave_acesso. The item
// parts are read once per note. Errors (ErroTX2, ErroMeioPagamento with its red line in the log,
// database errors) stop the composition; nothing is stored then.
void gerarTX2NFe(TNFe& NFe, const ContextoNFe& Contexto, FonteCamposNFe& Fonte);
// The same over the system's field queries (FonteCamposNFeBanco in the context's environment). A
// batch of notes composes faster through gerarTX2NFeLote.
void gerarTX2NFe(TNFe& NFe, const ContextoNFe& Contexto);
inline constexpr const char* kMsgChaveNaoGerada = "Atenção! A Chave de acesso não foi gerada corretamente!";
// The texts of a batch of notes over one source: the source is given the batch (each group's
// statement reads every note of it once), each note is composed as gerarTX2NFe composes it alone,
// and the texts composed are stored in one statement. A note refused (ErroTX2, ErroMeioPagamento
// with its red line in the log) keeps its reason and nothing of it is stored; the others go on. A
// database error stops the batch. Returns each note's reason, empty for a note composed.
std::vector<std::string> gerarTX2NFeLote(std::vector<TNFe>& Notas, const ContextoNFe& Contexto, FonteCamposNFe& Fonte);

// ---- E-mail lines ----

// The lines of the addresses a note is mailed to: recipients and carrier both: "EmailDestinatario="
// recipients, "EmailCCo=" carrier; only one: "EmailDestinatario=" that one; then, when any address
// exists, the subject, the text and "AnexaPDF=1". Addresses joined by ",".
std::vector<std::string> linhasEmailNFe(const std::vector<std::string>& Destinatarios,
                                        const std::vector<std::string>& Transportadora, std::string_view Numero);
// The NFS-e twin (";" between addresses, its subject and text, no "AnexaPDF").
std::vector<std::string> linhasEmailNFSe(const std::vector<std::string>& Destinatarios,
                                         const std::vector<std::string>& Transportadora, std::string_view Numero);
// The billing ("FA") addresses of the note's recipient and carrier, as lines added to the text.
void incluirEmailNFe(std::vector<std::string>& Linhas, double IdNotaFiscal);
void incluirEmailNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote);
// The same addresses as the NFS-e text writes them (linhasEmailNFSe).
void incluirEmailNFSe(std::vector<std::string>& Linhas, double IdNotaFiscal);

// ---- Checks and the note's kind ----

// The entry-category check of an entry note ("Validando Categoria da Nota de Entrada", then
// "Categoria da Nota de Entrada Validada!!" in the log): a note of origin "ES" whose category does
// not update stock and has no reversal movement type is refused (ErroTX2 with the message and the
// category).
void validarCategoriaEntradaNFe(double IdNotaFiscal, const LogManager& Log);
void validarCategoriaEntradaNFe(double IdNotaFiscal, const LogManager& Log, LoteGruposNFe& Lote);

// An individual issuer's series must be 920 to 969 (ErroTX2 with the message otherwise).
void validarSerieEmitentePF(int Serie, bool EmitentePessoaFisica);
// The note's document model ("55" when none) and its type (0 entry, 1 outgoing).
std::string modeloDocumentoNota(double IdNotaFiscal);
double tipoDocumentoNota(double IdNotaFiscal);
// The print option of the manager: "1" when an item of the notes prints a unit other than its
// taxable unit, or for the installation "RODAVAV"; else "0".
std::string opcaoUnidadeTributada(bool UnidadeDiferente, std::string_view NomeBaseDados);

} // namespace orbek
