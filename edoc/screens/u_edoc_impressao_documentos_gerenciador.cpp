// The manager's transport documents (the CT-e branch of "Documentos"), the incoming notes of the
// freight letters printed there, and the term of commitment of the selected loading lists.
#include "edoc/screens/u_edoc.h"
#include "edoc/screens/u_edoc_impressao_documentos.h"
#include "edoc/prints/u_imprime_documento.h"

#include "frame/u_orbek_clausula_in.h"
#include "platform/ui/messages.h"

namespace orbek {

namespace {
QString u8Gerenciador(const char* s) { return QString::fromUtf8(s); }

// The replacement print lives in a function-local static, so one value serves every TF_eDoc of the
// process. It stays empty until defineImpressaoCartaFreteDocumentos fills it.
std::function<CartasFreteImpressas(TF_eDoc&, bool)>& impressaoCartaFreteDocumentos() {
    static std::function<CartasFreteImpressas(TF_eDoc&, bool)> f;
    return f;
}
} // namespace

void TF_eDoc::ligaDocumentosTransporte() {
    // The handler already on the button is copied before it is overwritten, because the new one
    // falls back to it outside the CT-e and MDF-e contexts. Whatever sets that handler has to run
    // before this method; otherwise the click does nothing in those other contexts.
    auto refusal = btnDocumentos->OnClick;
    btnDocumentos->OnClick = [this, refusal](QObject* Sender) {
        if (contextoCTe() || contextoMDFe()) documentosTransporte();
        else if (refusal) refusal(Sender);
    };
    btnTermoCompromisso->OnClick = [this](QObject*) { btnTermoCompromissoClick(); };
}

void TF_eDoc::defineImpressaoCartaFreteDocumentos(std::function<CartasFreteImpressas(TF_eDoc&, bool)> Impressao) {
    impressaoCartaFreteDocumentos() = std::move(Impressao);
}

CartasFreteImpressas TF_eDoc::imprimeCartaFreteDocumentos(bool p_imprimir) {
    // A replacement print bypasses the selection and the try block below, so its exceptions reach
    // the caller instead of the log.
    if (impressaoCartaFreteDocumentos()) return impressaoCartaFreteDocumentos()(*this, p_imprimir);
    // The selected CT-e's letters through the manager's freight-letter print. A failed run counts
    // no letter: one printed before the failure gets its incoming note on its next reprint.
    CartasFreteImpressas cartas;
    try {
        std::vector<double> ids;
        for (const CTeSelecionado& c : selecionarCTe()) ids.push_back(c.id_cte);
        const ResultadoCartaFrete r = imprimirCartasFrete(db::databaseByAlias(db::kDataBaseAlias), ids, opcoesCartaFrete(p_imprimir));
        // First prints are reduced to their CT-e ids, while reprints keep the whole letter record.
        for (const CartaFreteImpressa& c : r.primeiraImpressao) cartas.primeiraImpressao.push_back(c.idCte);
        cartas.reimpressao = r.reimpressao;
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
        return {};
    }
    return cartas;
}

void TF_eDoc::abastecimentoViagemDocumentos(bool p_imprimir) { previewAbastecimentoViagem(p_imprimir); }

void TF_eDoc::documentosTransporte() {
    habilitarBotoes(false, false);
    // The destructor gives the buttons back on every way out, including an exception from the
    // dialog or from the note generation at the end.
    struct Reabilita {
        TF_eDoc* e;
        ~Reabilita() { e->habilitarBotoes(true, false); }
    } reabilita{this};
    // Key 16 is emptied before it is filled, so the dialog cannot list the CT-e of an earlier
    // selection.
    LimpaClausulaIn(16);
    try {
        std::vector<db::Value> ids;
        for (const CTeSelecionado& c : selecionarCTe()) ids.emplace_back(c.id_cte);
        InsereClausulaIn(16, ids);
    } catch (const std::exception&) {
        // as the selection left it
    }
    auto cartas = std::make_shared<CartasFreteImpressas>();
    auto* dialogo = ui::create<TF_eDocImpressaoDocumentos>(nullptr);
    dialogo->ImprimeCartaFrete = [this](bool Imprimir) { return imprimeCartaFreteDocumentos(Imprimir); };
    dialogo->ImprimeAbastecimento = [this](bool Imprimir) { abastecimentoViagemDocumentos(Imprimir); };
    try {
        // The dialog has no owner, so it is freed here on both paths. An exception skips the note
        // generation as well.
        dialogo->ShowModal();
    } catch (...) {
        dialogo->Free();
        throw;
    }
    *cartas = dialogo->CartasImpressas;
    dialogo->Free();
    cartasFreteImpressas_ = cartas;
    geraNotaEntradaCartaFrete();
}

void TF_eDoc::geraNotaEntradaCartaFrete() {
    if (!cartasFreteImpressas_) return;
    // The letters are copied and the member is cleared before the generation runs, so a second
    // call, even after a failure, finds nothing to generate.
    const CartasFreteImpressas cartas = *cartasFreteImpressas_;
    cartasFreteImpressas_.reset();  // a letter's run generates once
    GeraNotaEntradaCartaFrete(db::databaseByAlias(db::kDataBaseAlias), cartas);
}

void TF_eDoc::btnTermoCompromissoClick() {
    db::Query p;
    p.SQL().Add("select id_documento_termo_compromisso from orbek_ven.parametros where codigo_empresa = pkg_orbek.get_empresa()");
    p.Open();
    if (p.IsEmpty() || p.FieldByName("ID_DOCUMENTO_TERMO_COMPROMISSO").isNull()) {
        ui::warning(u8Gerenciador("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros Comerciais aba "
                       "Faturamento. Verifique!"));
        Abort();
    }
    const double modelo = p.FieldByName("ID_DOCUMENTO_TERMO_COMPROMISSO").asFloat();
    // The query below reads key 1, so it is cleared first and the selection has to run before the
    // query opens.
    LimpaClausulaIn(1);
    selecionarRomaneio();
    db::Query r;
    r.SQL().Add("select distinct ns.sequencial_romaneio from orbek_mat.nota_saida ns");
    r.SQL().Add(" where ns.id_nota_fiscal in (select numero from orbek.clausula_in where chave = 1)");
    r.SQL().Add("   and ns.sequencial_romaneio is not null order by 1");
    r.Open();
    QStringList romaneios;
    // Several notes can share one loading list; the distinct in the query leaves each list number
    // once.
    for (r.First(); !r.Eof(); r.Next()) romaneios << QString::fromStdString(r.Fields(0).asString());
    if (romaneios.isEmpty()) return;
    auto* dialogo = ui::create<TF_ImprimeDocumento>(nullptr);
    try {
        // The list numbers travel as one parameter, one per line: lists 10 and 11 become
        // "10\r\n11".
        dialogo->ImprimeDocumentoSemTela({{"SEQUENCIAL_ROMANEIO", romaneios.join(QStringLiteral("\r\n"))}},
                                         dialogo->B_Visualiza, modelo);
    } catch (...) {
        dialogo->Free();
        throw;
    }
    dialogo->Free();
}

} // namespace orbek
