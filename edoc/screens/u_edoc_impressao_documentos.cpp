/*
 * Lists the documents that go with a selection of CT-e and previews or prints the types the user
 * ticks. A union query turns the selected ids into one row per document, and showing the form
 * loads those rows and enables the matching checkboxes. Both buttons then run one routine that
 * sends contracts and declarations, one by one, through a report model or a text-editor model, and
 * hands freight letters and fuel to replaceable callbacks. The selection must already be stored
 * under key 16 of orbek.clausula_in before the form is shown, while key 17 is rewritten for each
 * document processed. A separate function creates entry notes from the lists of printed freight
 * letters.
 */
#include "edoc/screens/u_edoc_impressao_documentos.h"

#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_arquivos.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/report/fila_impressora.h"
#include "platform/report/output.h"
#include "platform/report/printer_choice.h"
#include "platform/ui/messages.h"

#include <QVBoxLayout>

namespace orbek {

namespace {

QString qsTransporte(const std::string& s) { return QString::fromStdString(s); }
QString u8Transporte(const char* s) { return QString::fromUtf8(s); }

// A trip of the CT-e subcontracted to a carrier with the company's own tax id (its own fleet).
constexpr const char* kFrotaPropriaCTe =
    "exists (select 1 from orbek_fis.cte_viagem vp"
    "          join orbek_ven.transportadora tp on tp.sequencial_transportadora = vp.sequencial_transportadora_sub"
    "          join orbek_fis.empresa ep on ep.codigo_empresa = c.codigo_empresa"
    "         where vp.id_cte = c.id_cte and coalesce(trim(tp.cgc), '') <> ''"
    "           and regexp_replace(tp.cgc, '[^0-9]', '', 'g') = regexp_replace(coalesce(ep.cgc, ''), '[^0-9]', '', 'g'))";

// Shared by the four branches of the union, which must return the same columns in the same order.
// It relies on each branch giving orbek_fis.cte the alias c.
constexpr const char* kColunasDocumentosCTe =
    "c.id_cte, c.situacao, coalesce(c.forma_emissao, 1) as forma_emissao, c.numero_documento";

} // namespace

// Returns one entry per document row of the CT-e listed under key 16, or an empty vector when
// nothing matches. A CT-e appears several times when it has several documents.
std::vector<DocumentoTransporte> DocumentosTransporte(db::Database& Banco) {
    const std::string cte = " from orbek_fis.cte c";
    const std::string selecao = " c.id_cte in (select numero from orbek.clausula_in where chave = 16)";
    db::Query q(Banco);
    q.SQL().Add("select * from (");
    // The contract of a subcontracted trip (not the own fleet).
    q.SQL().Add("select m.id_modelo_documento, 'CO' as tipo, m.nome_arquivo, m.modelo, m.tipo as tipo_documento,");
    // The first branch names the columns of the whole union, so the FieldByName calls below depend
    // on the aliases given here.
    q.SQL().Add("       m.descricao, " + std::string(kColunasDocumentosCTe) + cte);
    q.SQL().Add("  join orbek_ven.parametros p on p.codigo_empresa = c.codigo_empresa");
    q.SQL().Add("  join orbek.modelo_documento m on m.id_modelo_documento = p.id_modelo_documento_contrato");
    // A null tipo_cte counts as 0, so it passes this filter.
    q.SQL().Add(" where" + selecao + " and coalesce(c.tipo_cte, 0) in (0, 3)");
    q.SQL().Add("   and exists (select 1 from orbek_fis.cte_viagem v where v.id_cte = c.id_cte and coalesce(v.subcontratacao, 0) = 1)");
    // The tax ids are compared by digits only, so "12.345/6" equals "123456". A carrier with a
    // blank tax id never matches and its trip therefore counts as subcontracted to a third party.
    q.SQL().Add("   and not " + std::string(kFrotaPropriaCTe));
    q.SQL().Add("   and orbek.modelo_documento_permitido(m.id_modelo_documento)");
    q.SQL().Add("union all");
    // The declarations registered for the company and the service taker.
    q.SQL().Add("select m.id_modelo_documento, 'DE', m.nome_arquivo, m.modelo, m.tipo, m.descricao, " + std::string(kColunasDocumentosCTe) + cte);
    q.SQL().Add("  join orbek_ven.documentos_transportadora d on d.codigo_empresa = c.codigo_empresa");
    // tomador_papel picks which party's declarations apply: 3, for example, joins on the
    // recipient's id, and null is read as 0, the sender. A value outside 0 to 4 gives null, so the
    // join finds no declaration.
    q.SQL().Add("   and d.id_entidade = case coalesce(c.tomador_papel, 0) when 0 then c.id_entidade_remetente");
    q.SQL().Add("         when 1 then c.id_entidade_expedidor when 2 then c.id_entidade_recebedor");
    q.SQL().Add("         when 3 then c.id_entidade_destinatario when 4 then c.id_entidade_tomador end");
    q.SQL().Add("  join orbek.modelo_documento m on m.id_modelo_documento = d.id_modelo_documento");
    q.SQL().Add(" where" + selecao + " and coalesce(c.tipo_cte, 0) in (0, 3)");
    // A CT-e that another one has replaced gets no declarations.
    q.SQL().Add("   and not exists (select 1 from orbek_fis.cte s where s.id_cte_substituido = c.id_cte)");
    q.SQL().Add("   and orbek.modelo_documento_permitido(m.id_modelo_documento)");
    q.SQL().Add("union all");
    // The freight letter (not the own fleet).
    q.SQL().Add("select null, 'CA', null, null, null, null, " + std::string(kColunasDocumentosCTe) + cte);
    q.SQL().Add(" where" + selecao + " and coalesce(c.tipo_cte, 0) in (0, 3)");
    q.SQL().Add("   and exists (select 1 from orbek_fis.cte_carta_frete cf where cf.id_cte = c.id_cte)");
    q.SQL().Add("   and not " + std::string(kFrotaPropriaCTe));
    q.SQL().Add("union all");
    // The trip's fuel rows.
    q.SQL().Add("select null, 'AB', null, null, null, null, " + std::string(kColunasDocumentosCTe) + cte);
    // The joins give one row per fuel entry, so a trip with three entries yields three "AB" rows.
    // This branch does not filter on tipo_cte.
    q.SQL().Add("  join orbek_fis.cte_viagem v on v.id_cte = c.id_cte");
    q.SQL().Add("  join orbek_fis.cte_viagem_abastecimento a on a.id_cte_viagem = v.id_cte_viagem");
    q.SQL().Add(" where" + selecao);
    // Sorting by CT-e and then type keeps each CT-e's papers together, with its contract ("CO")
    // ahead of its declarations ("DE").
    q.SQL().Add(") documentos order by id_cte, tipo");
    q.Open();
    std::vector<DocumentoTransporte> r;
    for (q.First(); !q.Eof(); q.Next()) {
        DocumentoTransporte d;
        d.idModelo = q.FieldByName("ID_MODELO_DOCUMENTO").asFloat();
        d.tipo = q.FieldByName("TIPO").asString();
        d.idCte = q.FieldByName("ID_CTE").asFloat();
        // Just these two types have a model file to copy. The CT-e id goes into the name so that
        // copies made from one model for different CT-e can be told apart.
        if (d.tipo == "CO" || d.tipo == "DE")
            d.nomeArquivo = NomeCopiaDocumento(q.FieldByName("NOME_ARQUIVO").asString(), "-" + db::generalNumber(d.idCte, 15));
        d.modelo = q.FieldByName("MODELO").asBytes();
        d.tipoDocumento = qsTransporte(q.FieldByName("TIPO_DOCUMENTO").asString()).trimmed().toStdString();
        d.descricao = q.FieldByName("DESCRICAO").asString();
        d.situacao = q.FieldByName("SITUACAO").asString();
        d.formaEmissao = q.FieldByName("FORMA_EMISSAO").asFloat();
        d.numeroDocumento = q.FieldByName("NUMERO_DOCUMENTO").asFloat();
        r.push_back(std::move(d));
    }
    return r;
}

// A first printing always generates the entry note. A reprint generates it only when no note
// refers to that freight letter yet, so printing again does not duplicate an existing note.
void GeraNotaEntradaCartaFrete(db::Database& Banco, const CartasFreteImpressas& Cartas) {
    auto gera = [&](double IdCte) {
        Banco.execute("select pkg_cte.gerar_nota_entrada_carta_frete($1)", {db::Value(IdCte)});
    };
    for (double id : Cartas.primeiraImpressao) gera(id);
    for (const CartaFreteReimpressa& c : Cartas.reimpressao) {
        db::Query nota(Banco);
        nota.SQL().Add("select sequencial_nota_entrada from orbek_mat.nota_entrada where sequencial_carta_frete = :carta");
        nota.ParamByName("carta").setAsFloat(c.sequencialCartaFrete);
        nota.Open();
        if (nota.IsEmpty()) gera(c.idCte);
    }
}

// Builds the four checkboxes and gives both callbacks a default that just informs the user. Their
// argument is true for printing and false for preview.
TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(QWidget* Owner) : TF_Print_Form5(Owner) {
    setObjectName(QStringLiteral("F_eDocImpressaoDocumentos"));
    setCaption(u8Transporte("Impressão de Documentos"));
    auto* caixa = new QWidget(this);
    auto* l = new QVBoxLayout(caixa);
    chkContrato = new ui::CheckBox(caixa, QStringLiteral("chkContrato"), u8Transporte("Contrato Prestação Serviço"));
    chkDeclaracao = new ui::CheckBox(caixa, QStringLiteral("chkDeclaracao"), u8Transporte("Declaração"));
    chkCartaFrete = new ui::CheckBox(caixa, QStringLiteral("chkCartaFrete"), u8Transporte("Carta Frete"));
    chkAbastecimento = new ui::CheckBox(caixa, QStringLiteral("chkAbastecimento"), u8Transporte("Abastecimento Viagem"));
    for (ui::CheckBox* c : {chkContrato, chkDeclaracao, chkCartaFrete, chkAbastecimento}) l->addWidget(c);
    formLayout()->addWidget(caixa);
    DiretorioTemp = PastaTemporariaPrivada();
    ImprimeCartaFrete = [](bool) -> CartasFreteImpressas {
        ui::information(u8Transporte("A impressão da carta frete ainda não está disponível nesta versão."));
        // An empty result means no letter was printed, so the caller has none to record.
        return {};
    };
    ImprimeAbastecimento = [](bool) {
        ui::information(u8Transporte("A impressão do abastecimento da viagem ainda não está disponível nesta versão."));
    };
}

TF_eDocImpressaoDocumentos::~TF_eDocImpressaoDocumentos() = default;

// Runs the query again on each showing, so the rows and ticks follow the current selection. All
// boxes are first disabled and cleared, because a type without rows must not stay ticked from an
// earlier showing.
void TF_eDocImpressaoDocumentos::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    documentos_ = DocumentosTransporte(db::databaseByAlias(db::kDataBaseAlias));
    for (ui::CheckBox* c : {chkContrato, chkDeclaracao, chkCartaFrete, chkAbastecimento}) {
        c->setEnabled(false);
        c->setChecked(false);
    }
    for (const DocumentoTransporte& d : documentos_) {
        ui::CheckBox* c = d.tipo == "CO" ? chkContrato : d.tipo == "DE" ? chkDeclaracao : d.tipo == "CA" ? chkCartaFrete
                                                                                                         : chkAbastecimento;
        c->setEnabled(true);
        c->setChecked(true);
    }
    Software = DetectaEditorTexto();
}

// Passes the print button as sender, which is how the shared routine tells printing from preview.
void TF_eDocImpressaoDocumentos::B_ImprimeClick(QObject*) { B_VisualizaClick(B_Imprime); }

void TF_eDocImpressaoDocumentos::B_VisualizaClick(QObject* Sender) {
    const bool visualizar = Sender != B_Imprime;
    if (!chkContrato->Checked() && !chkDeclaracao->Checked() && !chkCartaFrete->Checked() && !chkAbastecimento->Checked()) {
        ui::warning(u8Transporte("É Necessário Informar um Tipo de Documento!"));
        return;
    }
    // One normal-emission CT-e not authorised stops everything, whatever its documents.
    for (const DocumentoTransporte& d : documentos_)
        if (d.situacao != "A" && d.formaEmissao == 1) {
            // The query turns a null forma_emissao into 1, so such a CT-e is checked as normal
            // emission. With situacao "P", emission 1 stops here while emission 5 goes through.
            ui::warning(u8Transporte("O CT-e ") + qsTransporte(db::generalNumber(d.numeroDocumento, 15)) +
                        u8Transporte(" Não esta com situação Autorizada! Por favor Verifique."));
            return;
        }
    // Results are cleared only after both checks pass, so a refused click keeps those of the
    // previous run.
    copias_.clear();
    Relatorios.clear();
    CTeMesclados.clear();
    CartasImpressas = {};
    if (chkContrato->Checked() || chkDeclaracao->Checked()) {
        cont = 0;
        for (const DocumentoTransporte& d : documentos_) {
            if (!((d.tipo == "CO" && chkContrato->Checked()) || (d.tipo == "DE" && chkDeclaracao->Checked()))) continue;
            // A false result ends this loop only; the ticked freight letter and fuel steps below
            // still run.
            if (!Processa(d, visualizar)) break;
        }
    }
    if (chkCartaFrete->Checked()) CartasImpressas = ImprimeCartaFrete(!visualizar);
    if (chkAbastecimento->Checked()) ImprimeAbastecimento(!visualizar);
    ui::information(u8Transporte(kMsgProcessoConcluido), u8Transporte(kTituloAviso));
}

// Produces one contract or declaration. Returns false only when the printer queue fails; other
// handled problems are reported and return true so that the next document is tried.
bool TF_eDocImpressaoDocumentos::Processa(const DocumentoTransporte& Documento, bool Visualizar) {
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    // Key 17 must hold just this CT-e before the model's commands run, so the previous id is
    // removed first. The selection under key 16 is left alone.
    LimpaClausulaIn(17);
    InsereClausulaIn(17, db::Value(Documento.idCte));
    ++cont;
    ModeloDocumento modelo;
    modelo.id = Documento.idModelo;
    modelo.descricao = Documento.descricao;
    modelo.nomeArquivo = Documento.nomeArquivo;
    modelo.tipo = Documento.tipoDocumento;
    modelo.modelo = Documento.modelo;
    if (modelo.relatorio()) {
        // A report model's failure stops the run (the application's error handler shows it).
        const auto dados = ExecutaComandosModelo(banco, ComandosDadosModelo(banco, modelo.id), {}, true);
        // Recorded once the data commands have run and before the report is built. An id appears
        // twice when both its contract and its declaration are processed.
        CTeMesclados.push_back(Documento.idCte);
        auto documento = GeraRelatorioModelo(banco, modelo, dados);
        Relatorios.push_back(documento);
        if (Visualizar) MostraPreview(this, documento);
        else report::printTo(*documento, report::chosenPrinterName({}), 1);
        return true;
    }
    // Checked after the report branch because report models need no text editor.
    if (Software == kEditorNenhum) {
        ui::error(u8Transporte(kMsgSemEditor), u8Transporte(kTituloAdvertencia));
        return true;
    }
    std::vector<std::string> copias;
    try {
        const auto dados = ExecutaComandosModelo(banco, ComandosDadosModelo(banco, modelo.id), {}, true);
        CTeMesclados.push_back(Documento.idCte);
        copias = SubstituiCampos(modelo, dados, false, CriaPastaTemporaria("documentos-"), modelo.nomeArquivo);
    } catch (const std::exception& e) {
        // A failing statement or model: said, and the next CT-e goes on.
        ui::warning(u8Transporte(kMsgModeloOpenOffice) + QStringLiteral("\r\n\r\n") + QString::fromUtf8(e.what()),
                    u8Transporte(kTituloAdvertencia));
        return true;
    }
    // copias_ gathers the files of the whole run, while copias holds this document's alone, so
    // earlier copies are not shown or printed again.
    copias_.insert(copias_.end(), copias.begin(), copias.end());
    if (Visualizar) {
        VisualizaCopias(copias);
        return true;
    }
    try {
        ImprimeCopias(copias, report::chosenPrinterName({}), 1, PausaFila);
    } catch (const report::PrinterQueueError& e) {
        // A queue failure stops the remaining contracts and declarations, whereas the merge error
        // below affects this document alone and lets the loop continue.
        ui::warning(e.message(), u8Transporte(kTituloAdvertencia));
        return false;
    } catch (const ErroMesclaDocumento& e) {
        ui::warning(e.mensagem(), u8Transporte(kTituloAdvertencia));
    }
    return true;
}

} // namespace orbek
