// The manager screen's "Imprime" and "Preview": the official print of the selected documents by
// the document manager (on its printer, or as PDF files it serves, fetched into the private
// temporary folder, merged and opened or printed), and, for what the authority has not authorised,
// the screen's own conference copies (DANFE and DACTE, the manual CT-e layout) built from the
// database.
#include "edoc/prints/conferencia_layout.h"
#include "edoc/nfse/nfse_rps.h"
#include "edoc/screens/u_edoc.h"

#include "forms/u_preview.h"
#include "frame/rotinas.h"
#include "frame/u_orbek_arquivos.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QApplication>
#include <QDateTime>

#include <filesystem>

namespace orbek {

namespace {

using ui::u;

// Shared by the print and the preview of notes and CT-es, so the wording is the same in each.
constexpr const char* kMsgNenhumSelecionado = "Nenhum Documento Selecionado para ser Impresso!";

// Puts the separator before each number but the first: "10" and "12" give "10, 12", and an empty
// list gives an empty text.
std::string juntaNumeros(const std::vector<std::string>& Numeros) {
    std::string r;
    for (const std::string& n : Numeros) r += (r.empty() ? "" : ", ") + n;
    return r;
}

// The end of a print run: the documents left out, or all printed.
void mensagemFinalImpressao(const std::vector<std::string>& NaoImpressos, bool AlgumImpresso) {
    // Three outcomes: some left out gives a warning, all printed gives an information, and nothing
    // printed with nothing left out gives no message at all.
    if (!NaoImpressos.empty()) {
        std::string texto = "Os Documentos " + juntaNumeros(NaoImpressos) +
                            " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
        // Added only if at least one document was really printed, so a run in which all were left
        // out does not claim the opposite.
        if (AlgumImpresso) texto += "\nOS outros Documentos Selecionados foram impressos!";
        ui::warning(u(texto));
    } else if (AlgumImpresso) {
        ui::information(u("Documentos impressos na impressora padrão!"));
    }
}

using conferencia::campo;
using conferencia::copiaLinhas;
using conferencia::rotulo;
using conferencia::subRelatorio;

// The conference copies' queries over IN-list keys 5 and 25.
struct RelatorioConferencia {
    // Each detail query has a set of rows in memory from which its sub-report prints. The note
    // copies use items and instalments; the CT-e copy uses documents, services and carrier. The
    // object must live until the report has been generated.
    db::Query documentos, itens, faturas, docs, servicos, transportador;
    report::MemoryRows linhasItens, linhasFaturas, linhasDocs, linhasServicos, linhasTransportador;

    // A note's copy: its items and instalments reopened for the note being printed.
    void reabrirItensFaturas() {
        // Takes the id from the current row of documentos, so it has to be called while the report
        // stands on the note it is printing.
        const double id = documentos.FieldByName("ID_NOTA_FISCAL").asFloat();
        // The pairs hold pointers, so the loop works on the members themselves and not on copies.
        for (auto [q, l] : {std::pair{&itens, &linhasItens}, std::pair{&faturas, &linhasFaturas}}) {
            // The query is closed before its parameter changes, so that Open runs it again for
            // this note.
            q->Close();
            q->ParamByName("ID").setAsFloat(id);
            q->Open();
            // Replaces what the sub-report will print: its rows come from this memory copy, not
            // from the query.
            copiaLinhas(*q, *l);
        }
    }
};

// The notes' conference copies' instalments under the detail band.
void faturasConferenciaNota(report::Band& D, RelatorioConferencia& R, double Y = 26) {
    // The sub-report reads linhasFaturas, which is filled only when the detail band is about to
    // print. Y lets the NF-e copy push it below its tax box; the NFS-e copy keeps the default.
    report::Report& faturas = subRelatorio(D, QStringLiteral("subFaturas"), Y, R.linhasFaturas, u("Faturas"));
    campo(faturas.detail, QStringLiteral("NUMERO_TITULO"), 0, 0, 50);
    campo(faturas.detail, QStringLiteral("DATA_VENCIMENTO"), 50, 0, 40);
    campo(faturas.detail, QStringLiteral("VALOR"), 90, 0, 40);
}

// Q_DanfeConferenciaNFSe: the service notes of key 5 by number, with provider and taker.
void abrirConferenciaNFSe(db::Query& q) {
    // Serves both the situation check and the report, so the two agree on which note comes first.
    q.SQL().Add("select nf.id_nota_fiscal, nf.numero_documento, nf.serie, nf.chave_acesso, nf.situacao, nf.data_emissao,");
    q.SQL().Add("       nf.valor_total, e.razao_social as prestador, e.cgc as prestador_cnpj, e.municipio as prestador_municipio,");
    q.SQL().Add("       d.nome as tomador, d.cpf_cnpj as tomador_documento");
    // Left joins keep a note in the copy even when its company or its taker is not found; those
    // columns are then null.
    q.SQL().Add("  from orbek_nfe.nota_fiscal nf left join orbek_fis.empresa e on e.codigo_empresa = nf.codigo_empresa");
    q.SQL().Add("  left join orbek_ven.entidade d on d.id_entidade = nf.id_entidade_dest");
    // Key 5 must have been written with InsereClausulaIn before this is opened.
    q.SQL().Add(" where nf.id_nota_fiscal in (select c.numero from orbek.clausula_in c where c.chave = 5)");
    // The id settles the order between notes with the same number, so the first row is the same at
    // each opening.
    q.SQL().Add(" order by nf.numero_documento, nf.id_nota_fiscal");
    q.Open();
}

// The situation the NFS-e preview checks: that of the copy's first note.
std::string situacaoConferenciaNFSe() {
    // With no note under key 5 the result is empty, which the caller treats as not cancelled.
    db::Query q;
    abrirConferenciaNFSe(q);
    return q.IsEmpty() ? std::string() : q.FieldByName("SITUACAO").asString();
}

} // namespace

// Adds day, month, year, hour, minute and second, 14 digits, to the prefix. Two calls with the
// same prefix within one second give the same name.
std::string nomePDFUnido(const std::string& Prefixo) {
    return Prefixo + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyHHmmss")).toStdString() + ".pdf";
}

// ---- the manager's PDF ----

std::string TF_eDoc::baixarPDF(const std::string& Endereco, const std::string& Nome) {
    // Fetches the content, checks that it is a PDF and stores it in the private temporary folder.
    // The returned path is what the callers hand to UnePDFs.
    const std::string corpo = cliente_->baixar(Endereco);
    // Compares the first five bytes only. A shorter or empty body also differs, so it is refused
    // without a separate length test.
    if (corpo.compare(0, 5, "%PDF-") != 0) {
        const std::string texto = "O arquivo " + Nome + " devolvido pelo Manager eDoc não é um PDF; não foi incluído.";
        exibirLog(texto, CorLog::Vermelho);
        // Thrown so that the caller leaves this document out of the merge; returning a path would
        // let a file that is not a PDF into it.
        throw ErroManager(texto);
    }
    // The name goes through NomeArquivoValido before it is joined to the folder.
    const std::string caminho = (std::filesystem::path(PastaTemporariaPrivada()) / NomeArquivoValido(Nome)).string();
    GravaArquivoPrivado(caminho, corpo);
    return caminho;
}

// ---- print ----

namespace {

// One selected note with the two options of its company that steer the print: pdf chooses files
// instead of the manager's printer, and tarja allows a cancelled note to have a conference copy.
struct NotaImpressao {
    double id = 0;
    std::string numero, serie, chave, situacao;
    double forma = 1;
    bool pdf = false, tarja = false;
};

// Reads the ids stored under key 1, so the selection must have been made before this is called.
std::vector<NotaImpressao> lerNotasImpressao() {
    db::Query q;
    q.SQL().Add("select nf.id_nota_fiscal, nf.numero_documento, nf.serie, nf.chave_acesso, nf.situacao,");
    // A company without a parameter row still returns its notes, thanks to the left join, with
    // both options as 0. A null emission form counts as 1.
    q.SQL().Add("       coalesce(nf.forma_emissao, 1) as forma_emissao, coalesce(p.imprime_documento_pdf, 0) as pdf,");
    q.SQL().Add("       coalesce(p.nfe_tarja_cancelada, 0) as tarja");
    q.SQL().Add("  from orbek_nfe.nota_fiscal nf left join orbek_nfe.parametros p on p.codigo_empresa = nf.codigo_empresa");
    q.SQL().Add(" where nf.id_nota_fiscal in (select c.numero from orbek.clausula_in c where c.chave = 1)");
    // The order carries meaning: the callers take the print mode from the first note and the
    // stripe decision from the last.
    q.SQL().Add(" order by nf.data_criacao, nf.serie, nf.especie, nf.numero_documento");
    q.Open();
    std::vector<NotaImpressao> r;
    for (q.First(); !q.Eof(); q.Next()) {
        NotaImpressao n;
        n.id = q.FieldByName("ID_NOTA_FISCAL").asFloat();
        n.numero = numeroDocumentoTexto(q.FieldByName("NUMERO_DOCUMENTO").asFloat());
        n.serie = q.FieldByName("SERIE").asString();
        n.chave = q.FieldByName("CHAVE_ACESSO").asString();
        n.situacao = q.FieldByName("SITUACAO").asString();
        n.forma = q.FieldByName("FORMA_EMISSAO").asFloat();
        // The two options are read differently: any value but 0 turns pdf on, while tarja needs
        // exactly 1.
        n.pdf = q.FieldByName("PDF").asFloat() != 0;
        n.tarja = q.FieldByName("TARJA").asFloat() == 1;
        r.push_back(std::move(n));
    }
    return r;
}

// One selected CT-e. The manual flag decides which of the two conference copies it goes to in
// previewCTe.
struct CTeImpressao {
    double id = 0;
    std::string numero, chave, situacao;
    double forma = 1;
    bool manual = false;
};

// Like lerNotasImpressao it relies on the ids under key 1, here ordered by the CT-e's own id.
std::vector<CTeImpressao> lerCTeImpressao() {
    db::Query q;
    q.SQL().Add("select c.id_cte, c.numero_documento, c.chave_acesso, c.situacao, coalesce(c.forma_emissao, 1) as forma_emissao,");
    q.SQL().Add("       coalesce(c.documento_manual, 0) as manual");
    q.SQL().Add("  from orbek_fis.cte c where c.id_cte in (select numero from orbek.clausula_in where chave = 1)");
    q.SQL().Add(" order by c.id_cte");
    q.Open();
    std::vector<CTeImpressao> r;
    // The values below are assigned by position, so their order must follow the members of
    // CTeImpressao: id, number, key, situation, form, manual.
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName("ID_CTE").asFloat(), numeroDocumentoTexto(q.FieldByName("NUMERO_DOCUMENTO").asFloat()),
                     q.FieldByName("CHAVE_ACESSO").asString(), q.FieldByName("SITUACAO").asString(),
                     q.FieldByName("FORMA_EMISSAO").asFloat(), q.FieldByName("MANUAL").asFloat() != 0});
    return r;
}

// A note the authority has not authorised: its conference copy instead of the manager's print.
bool naoAutorizada(const NotaImpressao& n) { return n.situacao != "A" && n.forma == 1; }

// The notes' page: an NFS-e is named to the manager by its RPS and the company's city.
struct PaginaNotas {
    // The city is filled only for an NFS-e; for an NF-e it stays empty and is not used.
    bool nfse = false;
    std::string cidade;
};

// Called once before the loop over the notes, so a missing city stops the whole run with one
// message instead of failing at each note.
PaginaNotas paginaNotas(TF_eDoc& Tela, bool NFSe) {
    PaginaNotas p;
    p.nfse = NFSe;
    if (NFSe && Tela.cliente().parametros()) p.cidade = AparaTexto(Tela.cliente().parametros()->cidade);
    // Covers both a city left blank and a client without parameters, as the text is empty in
    // either case.
    if (NFSe && p.cidade.empty())
        throw ErroManager("Atenção! A cidade da empresa não está informada: a NFSe não pode ser impressa pelo Manager eDoc.");
    return p;
}

const char* rotuloNota(const PaginaNotas& p) { return p.nfse ? "NFSe " : "NFe "; }

// An NFS-e's PDF is named by its number, digits only.
std::string arquivoPDFNFSe(const NotaImpressao& n) {
    // For example, "12-3" gives "123.pdf". A number without any digit throws, since the file would
    // otherwise be named just ".pdf".
    std::string digitos;
    for (char c : n.numero)
        if (c >= '0' && c <= '9') digitos += c;
    if (digitos.empty()) throw ErroManager("A NFSe sem número não pode ser impressa pelo Manager eDoc.");
    return digitos + ".pdf";
}

// The RPS of an NFS-e print request, each value encoded.
CamposFormulario rpsImpressaoNFSe(const PaginaNotas& p, const NotaImpressao& n) {
    // Shared by the PDF and the printer requests, which add their own fields to it, so a note is
    // identified the same way in both.
    return {{"NomeCidade", p.cidade}, {"NumRPS", n.numero}, {"SerieRPS", n.serie}, {"ChaveNota", n.chave}};
}

// The manager's PDF of a note into the private temporary folder: an NF-e by its access key
// (checked first), an NFS-e by its RPS.
std::string baixarPDFNota(TF_eDoc& Tela, const PaginaNotas& p, const NotaImpressao& n) {
    // Works in two steps: the manager first answers with an address, then the PDF is fetched from
    // it and stored. Failures come out as exceptions, and the callers handle them note by note.
    ClienteManager& c = Tela.cliente();
    std::string endereco;
    if (p.nfse) {
        // A local copy of the common fields, to which the one asking for an address is added.
        CamposFormulario campos = rpsImpressaoNFSe(p, n);
        campos.emplace_back("url", "1");
        endereco = c.get("/ManagerAPIWeb/nfse/imprime", campos);
    } else {
        // The key is written straight into the address on the next line, so it is checked before
        // the request is built.
        conferirChaveManager(n.chave, "NF-e");
        endereco = c.get("/ManagerAPIWeb/nfe/imprime?ChaveNota=" + n.chave + "&url=1&ModoImpressao=PDF");
    }
    // The answer must be checked before it is used as an address, because an error comes back in
    // the same text.
    c.validaException(endereco);
    return Tela.baixarPDF(endereco, p.nfse ? arquivoPDFNFSe(n) : n.chave + ".pdf");
}

// A note on the manager's printer (empty: its default printer).
void imprimirNotaManager(TF_eDoc& Tela, const PaginaNotas& p, const NotaImpressao& n, const std::string& Impressora) {
    // Returns nothing: coming back normally means that the manager accepted the request, and the
    // caller then counts the note as printed.
    ClienteManager& c = Tela.cliente();
    if (p.nfse) {
        CamposFormulario campos = rpsImpressaoNFSe(p, n);
        // The fields are passed as a list to the client, whereas the NF-e branch builds the
        // address itself and has to encode the printer's name.
        campos.insert(campos.end(), {{"Impressora", Impressora}, {"ModoImpressao", "Impressora"}, {"quantidade", "1"}, {"Url", "0"}});
        c.validaException(c.get("/ManagerAPIWeb/nfse/imprime", campos));
    } else {
        conferirChaveManager(n.chave, "NF-e");
        // The answer is only checked, not kept; no PDF comes back to this program on this path.
        c.validaException(c.get("/ManagerAPIWeb/nfe/imprime?ChaveNota=" + n.chave + "&Impressora=" + CodificaURL(Impressora) +
                                "&ModoImpressao=Impressora&quantidade=1&Url=0"));
    }
}

} // namespace

// Both reports take their notes from key 5 and return null when there is none, so the result has
// to be tested before use.
std::shared_ptr<const report::Document> TF_eDoc::relatorioConferenciaNotas(bool NFSe, bool Cancelado) {
    return NFSe ? relatorioNFSeConferencia(Cancelado) : relatorioDanfeConferencia(Cancelado);
}

// The buttons are off during the run and come back on at the end. SilentAbort and the standard
// exceptions are both caught, so that last line is reached after them as well.
void TF_eDoc::imprimeFacade() {
    habilitarBotoes(false, false);
    try {
        // Tested before the page's context: an imported destined document takes precedence over
        // the type of the active page.
        if (modoDocumentoDestinado()) {
            vTipo = "Imprimir";
            gerenciarDocumentoDestinado(Q_NotasDestinadas);
        } else if (contextoMDFe()) {
            imprimirMDFe();
        } else if (contextoCTe()) {
            // Only emptiness is tested here; the data for the print is read afterwards by
            // lerCTeImpressao from key 1.
            if (selecionarCTe().empty()) {
                ui::warning(u(kMsgNenhumSelecionado));
            } else {
                std::vector<std::string> naoImpressos;
                bool impresso = false;
                for (const CTeImpressao& c : lerCTeImpressao()) {
                    // Situation "R" with emission form 1 is left out and reported; the same
                    // situation with another form is still sent to the manager.
                    if (c.situacao != "A" && c.situacao != "C" && c.forma == 1) {
                        naoImpressos.push_back(c.numero);
                        continue;
                    }
                    // The try block is inside the loop, so one CT-e that fails is logged and
                    // listed while the others are still printed.
                    try {
                        conferirChaveManager(c.chave, "CT-e");
                        cliente_->validaException(cliente_->get("/ManagerAPIWeb/cte/imprime?ChaveNota=" + c.chave +
                                                                "&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1"));
                        // Set only after the answer has passed the check, since it decides the
                        // wording of the final message.
                        impresso = true;
                    } catch (const std::exception& e) {
                        exibirLog("CTe " + c.numero + ": " + e.what(), CorLog::Vermelho);
                        naoImpressos.push_back(c.numero);
                    }
                }
                mensagemFinalImpressao(naoImpressos, impresso);
            }
        } else {
            imprimirNotas(contextoNFSe());
        }
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
    // The single point where this method releases the buttons, whichever branch has run.
    habilitarBotoes(true, true);
}

// The notes of the NF-e pages or of the NFS-e page: the manager's PDF printed here or the manager's
// printer; what is not authorised goes to the conference copy (a cancelled note with the stripe
// counts as printed).
void TF_eDoc::imprimirNotas(bool NFSe) {
    // Key 5 is emptied first, so that conference copies of an earlier run can't be printed with
    // this one.
    LimpaClausulaIn(5);
    // Selecting also precedes lerNotasImpressao, which reads its ids from the database and not
    // from this query.
    if ((NFSe ? selecionarNFSe() : selecionarNFe()).IsEmpty()) {
        ui::warning(u(kMsgNenhumSelecionado));
        return;
    }
    configurarUnidadeTributadaImpressao();
    // For an NFS-e without a city this throws; the message is then logged by imprimeFacade and
    // nothing is printed.
    const PaginaNotas pagina = paginaNotas(*this, NFSe);
    // The uses of front() and back() below count on this list not being empty.
    const std::vector<NotaImpressao> notas = lerNotasImpressao();
    std::vector<std::string> naoImpressos;
    std::vector<db::Value> conferencia;
    bool impresso = false;
    const std::string impressora = ImpressoraEdocSelecionada();
    // The first note's company decides for the whole selection whether PDFs are merged here or the
    // manager prints.
    if (notas.front().pdf) {
        std::vector<std::string> arquivos;
        for (const NotaImpressao& n : notas) {
            // In this mode a note that is not authorised goes to the conference list and does not
            // appear in the final message.
            if (naoAutorizada(n)) {
                conferencia.emplace_back(n.id);
                continue;
            }
            // A PDF that can't be fetched leaves only its own note out; the rest are still merged
            // and printed.
            try {
                arquivos.push_back(baixarPDFNota(*this, pagina, n));
            } catch (const std::exception& e) {
                exibirLog(rotuloNota(pagina) + n.numero + ": " + e.what(), CorLog::Vermelho);
                naoImpressos.push_back(n.numero);
            }
        }
        // With no file fetched there is nothing to merge, and impresso stays false.
        if (!arquivos.empty()) {
            std::string destino;
            UnePDFs(arquivos, nomePDFUnido("Danfe"), destino);
            // The merged file is one print job, so its acceptance counts for all the notes in it.
            impresso = ImprimeArquivo(destino, this);
            if (!impresso) exibirLog("O arquivo " + destino + " não foi aceito pela impressora.", CorLog::Vermelho);
        }
    } else {
        for (const NotaImpressao& n : notas) {
            if (naoAutorizada(n)) {
                // In the manager's mode only a cancelled note with the stripe gets a copy. For
                // example, "C" with tarja on is listed for it, while "C" without it, or "R", is
                // reported as not printed.
                if (n.situacao == "C" && n.tarja) {
                    conferencia.emplace_back(n.id);
                    impresso = true;
                } else {
                    naoImpressos.push_back(n.numero);
                }
                continue;
            }
            try {
                imprimirNotaManager(*this, pagina, n, impressora);
                // Reached only if no exception came from the call, so a refused note does not
                // count.
                impresso = true;
            } catch (const std::exception& e) {
                exibirLog(rotuloNota(pagina) + n.numero + ": " + e.what(), CorLog::Vermelho);
                naoImpressos.push_back(n.numero);
            }
        }
    }
    // Written before the report below is built, as the report finds its notes through this key.
    InsereClausulaIn(5, conferencia);
    mensagemFinalImpressao(naoImpressos, impresso);
    const NotaImpressao& ultima = notas.back();
    // The last note in reading order decides whether the copies listed under key 5 are printed.
    // The report comes back null if that list is empty, and then nothing is sent.
    if (ultima.situacao == "C" && ultima.tarja)
        if (const auto doc = relatorioConferenciaNotas(NFSe, true)) report::printTo(*doc, {}, 1);
}

// ---- preview ----

void TF_eDoc::previewFacade() {
    // The branches release the buttons in their own time, and the last line does it again for
    // those that were interrupted by an exception.
    try {
        // As in the print, a destined document comes before the page's own type; vTipo tells the
        // shared routine to open it instead of printing it.
        if (modoDocumentoDestinado()) {
            vTipo = "Visualizar";
            gerenciarDocumentoDestinado(Q_NotasDestinadas);
        } else if (contextoCTe()) {
            previewCTe();
        } else if (contextoMDFe()) {
            previewMDFeFacade();
        } else if (contextoNFSe()) {
            previewNFSe();
        } else {
            previewNFe();
        }
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
    // Needed after an exception: the previews turn the buttons off at their start and don't catch
    // what the database or the merge may throw.
    habilitarBotoes(true, true);
}

void TF_eDoc::previewNFe() { visualizarNotas(false); }

void TF_eDoc::previewNFSe() { visualizarNotas(true); }

// The NF-e preview writes its steps in the log and applies the taxable-unit print option; the
// NFS-e preview (its page's selection) does neither.
void TF_eDoc::visualizarNotas(bool NFSe) {
    // Splits the selected notes in two: those the manager can print are downloaded, merged and
    // opened, and the rest go to key 5 for a conference copy. Both parts can appear in the same
    // run.
    LimpaClausulaIn(5);
    habilitarBotoes(false, false);
    // The early return has to release the buttons itself, before the warning is shown.
    if ((NFSe ? selecionarNFSe() : selecionarNFe()).IsEmpty()) {
        habilitarBotoes(true, true);
        ui::warning(u(kMsgNenhumSelecionado));
        return;
    }
    if (!NFSe) {
        configurarUnidadeTributadaImpressao();
        exibirLog("Buscando documentos eletrônicos...", CorLog::Preto);
    }
    const PaginaNotas pagina = paginaNotas(*this, NFSe);
    const std::vector<NotaImpressao> notas = lerNotasImpressao();
    std::vector<db::Value> conferencia;
    std::vector<std::string> arquivos;
    for (const NotaImpressao& n : notas) {
        if (naoAutorizada(n)) {
            conferencia.emplace_back(n.id);
            continue;
        }
        if (!NFSe) exibirLog("Realizando download da NF-e " + n.numero + " ...", CorLog::Preto);
        // A failed download is logged and the loop goes on, so the notes that did arrive can still
        // be opened.
        try {
            arquivos.push_back(baixarPDFNota(*this, pagina, n));
        } catch (const std::exception& e) {
            exibirLog(rotuloNota(pagina) + n.numero + ": " + e.what(), CorLog::Vermelho);
        }
        // Lets the log repaint between downloads. Pending clicks are handled too, which is one
        // reason why the buttons must be off during the loop.
        QApplication::processEvents();
    }
    // Must precede both situacaoConferenciaNFSe and the report, which look their notes up under
    // this key.
    InsereClausulaIn(5, conferencia);
    // If no download succeeded there is no file to open, and the method goes straight on to the
    // conference copies.
    if (!arquivos.empty()) {
        if (!NFSe) exibirLog("Donwload realizado com sucesso, abrindo arquivo ...", CorLog::Verde);
        std::string destino;
        UnePDFs(arquivos, nomePDFUnido("Danfe"), destino);
        AbreArquivo(destino, this);
    }
    habilitarBotoes(true, true);
    // Without a note for the conference copy the work is done; neither the situation check nor the
    // report applies.
    if (conferencia.empty()) return;
    // The list can't be empty here, because conferencia received at least one note from it.
    const NotaImpressao& ultima = notas.back();
    // The NFS-e copy takes the situation of its own first note.
    const std::string situacao = NFSe ? situacaoConferenciaNFSe() : ultima.situacao;
    // A cancelled note without the stripe option ends with this warning. With the option it goes
    // on, and the report is asked for in its cancelled form.
    if (!ultima.tarja && situacao == "C") {
        ui::warning(u("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"));
        return;
    }
    // A null document means that the report's query found no note, and no preview opens.
    if (const auto doc = relatorioConferenciaNotas(NFSe, situacao == "C")) MostraPreview(this, doc);
}

// Sorts the selected CT-es three ways: the manager's PDFs are merged and opened, ordinary ones go
// to key 5 and manual ones to key 25, each key with its own report.
void TF_eDoc::previewCTe() {
    LimpaClausulaIn(5);
    // Both lists are emptied, since each run may fill either one, and old ids would otherwise
    // appear in its report.
    LimpaClausulaIn(25);
    habilitarBotoes(false, false);
    vContadorPaginasDacte = 0;
    // Nothing has been downloaded at this point, so leaving only requires the buttons to be
    // released.
    if (selecionarCTe().empty()) {
        habilitarBotoes(true, true);
        ui::warning(u(kMsgNenhumSelecionado));
        return;
    }
    std::vector<db::Value> normais, manuais;
    std::vector<std::string> arquivos;
    for (const CTeImpressao& c : lerCTeImpressao()) {
        // Only a CT-e that is neither "A" nor "C" and whose form is not 5 gets a conference copy.
        // For example, "R" with form 1 does, while "R" with form 5 is asked from the manager.
        if (c.situacao != "A" && c.situacao != "C" && c.forma != 5) {
            (c.manual ? manuais : normais).emplace_back(c.id);
            continue;
        }
        try {
            // The key ends up both in the request and in the file's name, so it is checked before
            // the two.
            conferirChaveManager(c.chave, "CT-e");
            const std::string endereco = cliente_->get("/ManagerAPIWeb/cte/imprime?ChaveNota=" + c.chave + "&url=1");
            // Keeps an error text from being used as the address of the download.
            cliente_->validaException(endereco);
            arquivos.push_back(baixarPDF(endereco, c.chave + ".pdf"));
        } catch (const std::exception& e) {
            exibirLog("CTe " + c.numero + ": " + e.what(), CorLog::Vermelho);
        }
    }
    // Both lists are stored before any report is built; relatorioDacteConferencia chooses between
    // them by its argument.
    InsereClausulaIn(5, normais);
    InsereClausulaIn(25, manuais);
    if (!arquivos.empty()) {
        std::string destino;
        UnePDFs(arquivos, nomePDFUnido("Dactes"), destino);
        AbreArquivo(destino, this);
    }
    habilitarBotoes(true, true);
    // The counter grows with each CT-e printed by the reports below, so it starts again from zero
    // before them.
    vContadorPaginasDacte = 0;
    // Tested on the local list, so the report's query is not run at all when no ordinary CT-e
    // needs a copy.
    if (!normais.empty())
        if (const auto doc = relatorioDacteConferencia(false)) MostraPreview(this, doc);
    habilitarBotoes(true, true);
    if (!manuais.empty())
        if (const auto doc = relatorioDacteConferencia(true)) MostraPreview(this, doc);
    habilitarBotoes(true, true);
}

// ---- conference reports ----

std::shared_ptr<const report::Document> TF_eDoc::relatorioDanfeConferencia(bool Cancelado) {
    // Builds the copy from the notes under key 5. The master query gives one row per note, and
    // items and instalments are read again for each one just before its band prints.
    RelatorioConferencia r;
    r.documentos.SQL().Add("select v.id_nota_fiscal, nf.numero_documento, nf.serie, nf.chave_acesso, nf.situacao,");
    r.documentos.SQL().Add("       nf.data_emissao, nf.valor_total, e.razao_social as emitente, e.cgc as emitente_cnpj,");
    r.documentos.SQL().Add("       d.nome as destinatario, tt.*");
    // An inner join, so a note that the view does not return is missing from the copy; company and
    // addressee are optional.
    r.documentos.SQL().Add("  from orbek_nfe.vw_nfe2 v join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = v.id_nota_fiscal");
    r.documentos.SQL().Add("  left join orbek_fis.empresa e on e.codigo_empresa = nf.codigo_empresa");
    r.documentos.SQL().Add("  left join orbek_ven.entidade d on d.id_entidade = nf.id_entidade_dest");
    // The fragment has to supply the alias tt, whose columns the select list above takes in full.
    r.documentos.SQL().Add("  " + conferencia::sqlTotaisImpostosNota("v.id_nota_fiscal"));
    r.documentos.SQL().Add(" where v.id_nota_fiscal in (select c.numero from orbek.clausula_in c where c.chave = 5)");
    r.documentos.SQL().Add(" order by nf.numero_documento");
    r.documentos.Open();
    // No note under the key: the caller receives null and prints or shows nothing.
    if (r.documentos.IsEmpty()) return nullptr;
    r.documentos.FieldByName("VALOR_TOTAL").setDisplayFormat("#,0.00");
    // Prepared but not opened here; reabrirItensFaturas gives it the note's id and opens it.
    r.itens.SQL().Add("select i.numero_item, i.codigo_produto, i.cfop, i.unidade, i.quantidade, i.valor_unitario, i.total_item");
    r.itens.SQL().Add("  from orbek_nfe.item_nota i where i.id_nota_fiscal = :ID::double precision order by i.numero_item, i.id_item_nota");
    r.faturas.SQL().Add("select t.numero_titulo, t.data_vencimento, t.valor from orbek_mat.nota_saida ns");
    // Instalments are not tied to the fiscal note directly: the path runs from the outgoing note
    // through the relation table to the receivable titles.
    r.faturas.SQL().Add("  join orbek_fin.relacionamento_titulo_receber rt on rt.sequencial_nota_saida = ns.sequencial_nota_saida");
    r.faturas.SQL().Add("  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = rt.sequencial_titulo_receber");
    r.faturas.SQL().Add(" where ns.id_nota_fiscal = :ID::double precision order by t.data_vencimento, t.numero_titulo");

    // The report walks the query through this adapter, so the query's current row is the note
    // being printed.
    report::DataSetRows linhas(r.documentos);
    report::Report rel;
    rel.title = u("Relatorio");
    // Only a pointer is stored, so linhas must still exist when generate runs.
    rel.data = &linhas;
    conferencia::cabecalhoConferenciaNota(rel, Cancelado, logoEmpresaTela(), QStringLiteral("ppImage2"));
    report::Band& d = rel.detail;
    d.height = 30;
    rotulo(d, QStringLiteral("lblNumero"), 0, 0, 20, u("NF-e"), true);
    // The numbers are left, top and width: this field starts at 20 and is 30 wide, so the next
    // label starts at 50.
    campo(d, QStringLiteral("NUMERO_DOCUMENTO"), 20, 0, 30);
    rotulo(d, QStringLiteral("lblSerie"), 50, 0, 15, u("Série"), true);
    campo(d, QStringLiteral("SERIE"), 65, 0, 15);
    campo(d, QStringLiteral("CHAVE_ACESSO"), 80, 0, 110);
    rotulo(d, QStringLiteral("lblEmitente"), 0, 6, 20, u("Emitente"), true);
    campo(d, QStringLiteral("EMITENTE"), 20, 6, 110);
    campo(d, QStringLiteral("EMITENTE_CNPJ"), 130, 6, 60);
    rotulo(d, QStringLiteral("lblDestinatario"), 0, 12, 25, u("Destinatário"), true);
    campo(d, QStringLiteral("DESTINATARIO"), 25, 12, 110);
    rotulo(d, QStringLiteral("lblValor"), 0, 18, 25, u("Valor Total"), true);
    campo(d, QStringLiteral("VALOR_TOTAL"), 25, 18, 40);
    // Returns the height the tax box took, and what follows moves down by it. If it were 10, the
    // band would be 40 high, the items would start at 34 and the instalments at 36.
    const double impostos = conferencia::caixaImpostosNota(d, 24);
    d.height = 30 + impostos;
    report::Report& itens = subRelatorio(d, QStringLiteral("subItens"), 24 + impostos, r.linhasItens, u("Itens"));
    double x = 0;
    // Seven columns of 27 each, 189 in total; adding a column means narrowing the others to keep
    // within the 190 that the band uses.
    for (const char* c : {"NUMERO_ITEM", "CODIGO_PRODUTO", "CFOP", "UNIDADE", "QUANTIDADE", "VALOR_UNITARIO", "TOTAL_ITEM"}) {
        campo(itens.detail, QString::fromLatin1(c), x, 0, 27);
        x += 27;
    }
    faturasConferenciaNota(d, r, 26 + impostos);
    // Runs before each note's band. Without it the sub-reports would have no rows, as their
    // queries are opened nowhere else. The reference to r is valid because generate is called in
    // this same method.
    d.beforePrint = [&r](report::Band&) { r.reabrirItensFaturas(); };
    // The report is produced here, while the queries and the rows it points to are still alive.
    return rel.generate();
}

// Follows the NF-e copy's scheme, with provider and taker in place of issuer and addressee,
// service items, and no tax box.
std::shared_ptr<const report::Document> TF_eDoc::relatorioNFSeConferencia(bool Cancelado) {
    RelatorioConferencia r;
    // The same query that situacaoConferenciaNFSe opens, so the cancelled state is judged on the
    // note that comes first here.
    abrirConferenciaNFSe(r.documentos);
    if (r.documentos.IsEmpty()) return nullptr;
    r.documentos.FieldByName("VALOR_TOTAL").setDisplayFormat("#,0.00");
    // Q_DanfeConferenciaItem of a service note: its service items; Q_DanfeConferenciaFatura: its titles.
    r.itens.SQL().Add("select i.descricao, i.quantidade, i.valor_unitario, i.valor_total, i.iss from orbek_mat.nota_saida ns");
    // Service items hang from the outgoing note, so they are reached through it by the fiscal
    // note's id.
    r.itens.SQL().Add("  join orbek_mat.item_nota_servico i on i.sequencial_nota_saida = ns.sequencial_nota_saida");
    r.itens.SQL().Add(" where ns.id_nota_fiscal = :ID::double precision");
    r.itens.SQL().Add(" order by ns.sequencial_nota_saida, i.sequencial_item_nota_servico");
    // The inner text must use the parameter ID, because reabrirItensFaturas sets it, and must
    // return the three columns named here.
    r.faturas.SQL().Add(std::string("select t.numero_titulo, t.data_vencimento, t.valor from (") + sqlTitulosNotaNFSe() + ") t");
    r.faturas.SQL().Add(" order by t.data_vencimento, t.numero_titulo");

    report::DataSetRows linhas(r.documentos);
    report::Report rel;
    rel.title = u("RelatorioNFSe");
    rel.data = &linhas;
    conferencia::cabecalhoConferenciaNota(rel, Cancelado, logoEmpresaTela(), QStringLiteral("ppImage5"));
    report::Band& d = rel.detail;
    d.height = 30;
    rotulo(d, QStringLiteral("lblNumero"), 0, 0, 20, u("NFS-e"), true);
    campo(d, QStringLiteral("NUMERO_DOCUMENTO"), 20, 0, 30);
    rotulo(d, QStringLiteral("lblSerie"), 50, 0, 15, u("Série"), true);
    campo(d, QStringLiteral("SERIE"), 65, 0, 15);
    campo(d, QStringLiteral("DATA_EMISSAO"), 80, 0, 40);
    rotulo(d, QStringLiteral("lblPrestador"), 0, 6, 25, u("Prestador"), true);
    campo(d, QStringLiteral("PRESTADOR"), 25, 6, 100);
    campo(d, QStringLiteral("PRESTADOR_CNPJ"), 130, 6, 60);
    rotulo(d, QStringLiteral("lblTomador"), 0, 12, 25, u("Tomador"), true);
    campo(d, QStringLiteral("TOMADOR"), 25, 12, 100);
    campo(d, QStringLiteral("TOMADOR_DOCUMENTO"), 130, 12, 60);
    rotulo(d, QStringLiteral("lblValor"), 0, 18, 25, u("Valor Total"), true);
    campo(d, QStringLiteral("VALOR_TOTAL"), 25, 18, 40);
    report::Report& itens = subRelatorio(d, QStringLiteral("subItens"), 24, r.linhasItens, u("Serviços"));
    campo(itens.detail, QStringLiteral("DESCRICAO"), 0, 0, 90);
    double x = 90;
    // Starts at 90, after the description: four columns of 25 end at 190.
    for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "ISS"}) {
        campo(itens.detail, QString::fromLatin1(c), x, 0, 25);
        x += 25;
    }
    // Without a tax box the default position is enough, just below the top of the items at 24.
    faturasConferenciaNota(d, r);
    // Loads this note's services and titles into memory before its band is laid out.
    d.beforePrint = [&r](report::Band&) { r.reabrirItensFaturas(); };
    return rel.generate();
}

// One report for two lists: Manual selects key 25 instead of 5, and changes the title and the
// logo's name. Each CT-e is a detail band with its documents, value components and vehicles below.
std::shared_ptr<const report::Document> TF_eDoc::relatorioDacteConferencia(bool Manual) {
    RelatorioConferencia r;
    db::Query& q = r.documentos;
    q.SQL().Add("select c.id_cte, c.numero_documento, c.serie, c.chave_acesso, c.situacao, c.data_emissao, c.cfop,");
    // With this operator a null city or state makes the whole text null, so the field then prints
    // nothing.
    q.SQL().Add("       c.natureza_operacao, c.municipio_inicio || '-' || c.uf_inicio as inicio,");
    q.SQL().Add("       c.municipio_fim || '-' || c.uf_fim as fim, e.razao_social as emitente, e.cgc as emitente_cnpj,");
    q.SQL().Add("       rem.nome as remetente, des.nome as destinatario, tom.nome as tomador,");
    q.SQL().Add("       c.icms_cst, c.icms_base as icms_base_calculo, c.icms_aliquota, c.icms_reducao as icms_aliquota_reducao,");
    // A typed null keeps the column in the result, since the loop over the amount fields below
    // asks for it by name.
    q.SQL().Add("       c.icms_valor, c.valor_total_carga, null::double precision as ctesub_valor_documento,");
    q.SQL().Add("       c.valor_prestacao_servico_total as valor_prest_servico_total,");
    q.SQL().Add("       c.valor_prestacao_servico_total as valor_prestacao_serv_receber,");
    q.SQL().Add("       null::varchar as numero_averbacao, c.produto_predominante, ca.tipo_medida, ca.quantidade as carga_quantidade");
    q.SQL().Add("  from orbek_fis.cte c left join orbek_fis.empresa e on e.codigo_empresa = c.codigo_empresa");
    q.SQL().Add("  left join orbek_ven.entidade rem on rem.id_entidade = c.id_entidade_remetente");
    q.SQL().Add("  left join orbek_ven.entidade des on des.id_entidade = c.id_entidade_destinatario");
    // The payer is found by the same role numbers as in gerenciaReenvioEmailsCte; a role without a
    // match leaves the name null.
    q.SQL().Add("  left join orbek_ven.entidade tom on tom.id_entidade = case c.tomador_papel when 0 then c.id_entidade_remetente");
    q.SQL().Add("       when 1 then c.id_entidade_expedidor when 2 then c.id_entidade_recebedor when 3 then c.id_entidade_destinatario");
    q.SQL().Add("       when 4 then c.id_entidade_tomador end");
    // Takes only the first cargo row by id. A plain join would repeat the CT-e once per cargo, and
    // the condition true keeps a CT-e that has none.
    q.SQL().Add("  left join lateral (select k.* from orbek_fis.cte_carga k where k.id_cte = c.id_cte");
    q.SQL().Add("                      order by k.id_cte_carga limit 1) ca on true");
    q.SQL().Add(" where c.id_cte in (select numero from orbek.clausula_in");
    q.SQL().Add("                     where chave = case when :MANUAL::integer = 1 then 25 else 5 end)");
    q.SQL().Add(" order by c.numero_documento, c.id_cte");
    // Passed as 1 or 0 and compared in the SQL: 1 reads key 25, and 0 reads key 5.
    q.ParamByName("MANUAL").setAsFloat(Manual ? 1 : 0);
    q.Open();
    // Nothing under the chosen key gives null, which previewCTe tests before opening a preview.
    if (q.IsEmpty()) return nullptr;
    for (const char* c : {"ICMS_BASE_CALCULO", "ICMS_ALIQUOTA", "ICMS_ALIQUOTA_REDUCAO", "ICMS_VALOR", "VALOR_TOTAL_CARGA",
                          "CTESUB_VALOR_DOCUMENTO", "VALOR_PRESTACAO_SERV_RECEBER", "VALOR_PREST_SERVICO_TOTAL"})
        q.FieldByName(c).setDisplayFormat("#,0.00");
    // Without a key the text is "NF", or for model 99 the document's description with "OUTROS" as
    // a fallback. With a key it shows the key and its characters 26 to 34, where an NF-e access
    // key holds the note's number.
    r.docs.SQL().Add("select d.chave as nfe_chave_acesso, case when d.chave is null then");
    r.docs.SQL().Add("         case when d.modelo = 99 then coalesce(d.descricao, 'OUTROS') else 'NF' end");
    r.docs.SQL().Add("         else 'CHAVE: ' || d.chave || ' NF ' || substr(d.chave, 26, 9) end as documento_descricao,");
    // concat_ws leaves null parts out together with their separator: with no series the text is
    // just issuer and number, joined by one slash.
    r.docs.SQL().Add("       concat_ws('/', d.cnpj_retirada, d.serie, d.numero) as cpf_emitente");
    r.docs.SQL().Add("  from orbek_fis.cte_documento d where d.id_cte = :ID::double precision order by d.id_cte_documento");
    // The name is cut to 15 characters after trimming. The cargo quantities are added as further
    // rows of the same list.
    r.servicos.SQL().Add("select left(trim(m.descricao), 15) as nome, k.valor from orbek_fis.cte_servico_componente k");
    r.servicos.SQL().Add("  join orbek_mat.material m on m.codigo_material = k.codigo_material where k.id_cte = :ID::double precision");
    // Union all keeps rows that happen to be equal, which a plain union would merge. Since only
    // codes 01 and 02 pass the filter, the else branch here means 02.
    r.servicos.SQL().Add("union all select coalesce(ca.tipo_medida, case ca.codigo_unidade when '01' then 'KG' else 'TON' end), ca.quantidade");
    r.servicos.SQL().Add("  from orbek_fis.cte_carga ca where ca.id_cte = :ID::double precision and ca.codigo_unidade in ('01', '02')");

    // Q_DacteTransportador: the vehicles of the CT-e's carrier, the tractor first, with the wheel
    // type's description and the fleet's make of the plate.
    r.transportador.SQL().Add("select trim(v.placa) as placa, coalesce(trim(v.uf), '') as uf,");
    // Type 0 is the tractor; any other value, null included, prints as "Reboque".
    r.transportador.SQL().Add("       case when v.tipo_veiculo = 0 then 'Tração' else 'Reboque' end as tipo_veiculo,");
    r.transportador.SQL().Add("       case coalesce(v.tipo_rodado, '00') when '01' then 'Truck' when '02' then 'Toco'");
    r.transportador.SQL().Add("            when '03' then 'Cavalo Mecânico' when '04' then 'VAN' when '05' then 'Utilitário'");
    r.transportador.SQL().Add("            when '06' then 'Outros' else 'Não aplicável' end as descricao_rodado,");
    // The make's own description comes first, then the text kept on the equipment, then an empty
    // text; a blank value counts as missing in the first case.
    r.transportador.SQL().Add("       v.capacidade_kg, coalesce(nullif(trim(ma.descricao), ''), trim(eq.marca), '') as marca");
    r.transportador.SQL().Add("  from orbek_fis.cte_veiculo v");
    r.transportador.SQL().Add("  left join lateral (select e.marca, e.id_marca from orbek_fro.equipamento e");
    // Plates are compared in capitals with letters and digits only, so "abc-1234" matches
    // "ABC1234".
    r.transportador.SQL().Add("                      where upper(regexp_replace(e.placa, '[^A-Za-z0-9]', '', 'g'))");
    r.transportador.SQL().Add("                            = upper(regexp_replace(v.placa, '[^A-Za-z0-9]', '', 'g'))");
    // If several equipments share the plate, an active one wins, with null counted as active, and
    // then the lowest code. The limit keeps the vehicle from being listed twice.
    r.transportador.SQL().Add("                      order by (coalesce(e.ativo_inativo, 'A') = 'A') desc, e.codigo_equipamento limit 1) eq on true");
    r.transportador.SQL().Add("  left join orbek_fro.marca ma on ma.id_marca = eq.id_marca");
    r.transportador.SQL().Add(" where v.id_cte = :ID::double precision");
    // Vehicles of the same kind keep the order of their ids, so the listing does not vary between
    // prints.
    r.transportador.SQL().Add(" order by case when v.tipo_veiculo = 0 then 0 else 1 end, v.id_cte_veiculo");

    report::DataSetRows linhas(q);
    report::Report rel;
    rel.title = Manual ? u("ppRCT") : u("DacteConferencia");
    rel.data = &linhas;
    // The company's logo, read once while the screen is open.
    rel.pageHeader.height = 10;
    auto& logo = rel.pageHeader.add<report::Image>(Manual ? QStringLiteral("ppImage4") : QStringLiteral("ppImage2"));
    logo.image = logoEmpresaTela();
    logo.keepAspect = true;
    logo.setGeometry(150, 0, 40, 10);
    report::Band& d = rel.detail;
    d.height = 60;
    // Each CT-e starts on a page of its own.
    d.newPageBefore = true;
    rotulo(d, QStringLiteral("lblTitulo"), 0, 0, 100,
           Manual ? u("DACTE - Documento Manual") : u("DACTE - Documento para Conferência"), true);
    // Left blank here; the band's handler finds this label by name and writes the count into it.
    rotulo(d, QStringLiteral("ppLabelPagina"), 160, 0, 30, {});
    rotulo(d, QStringLiteral("lblNumero"), 0, 6, 20, u("CT-e"), true);
    campo(d, QStringLiteral("NUMERO_DOCUMENTO"), 20, 6, 30);
    campo(d, QStringLiteral("SERIE"), 50, 6, 15);
    campo(d, QStringLiteral("CHAVE_ACESSO"), 70, 6, 120);
    campo(d, QStringLiteral("EMITENTE"), 0, 12, 120);
    campo(d, QStringLiteral("EMITENTE_CNPJ"), 130, 12, 60);
    campo(d, QStringLiteral("CFOP"), 0, 18, 20);
    campo(d, QStringLiteral("NATUREZA_OPERACAO"), 20, 18, 110);
    campo(d, QStringLiteral("INICIO"), 0, 24, 90);
    campo(d, QStringLiteral("FIM"), 100, 24, 90);
    rotulo(d, QStringLiteral("lblRemetente"), 0, 30, 25, u("Remetente"), true);
    campo(d, QStringLiteral("REMETENTE"), 25, 30, 70);
    rotulo(d, QStringLiteral("lblDestinatario"), 95, 30, 25, u("Destinatário"), true);
    campo(d, QStringLiteral("DESTINATARIO"), 120, 30, 70);
    rotulo(d, QStringLiteral("lblTomador"), 0, 36, 25, u("Tomador"), true);
    campo(d, QStringLiteral("TOMADOR"), 25, 36, 70);
    campo(d, QStringLiteral("PRODUTO_PREDOMINANTE"), 95, 36, 95);
    rotulo(d, QStringLiteral("lblICMS"), 0, 42, 15, u("ICMS"), true);
    campo(d, QStringLiteral("ICMS_CST"), 15, 42, 10);
    campo(d, QStringLiteral("ICMS_BASE_CALCULO"), 25, 42, 35);
    campo(d, QStringLiteral("ICMS_ALIQUOTA"), 60, 42, 20);
    campo(d, QStringLiteral("ICMS_VALOR"), 80, 42, 30);
    rotulo(d, QStringLiteral("lblTotal"), 110, 42, 35, u("Valor da Prestação"), true);
    campo(d, QStringLiteral("VALOR_PREST_SERVICO_TOTAL"), 145, 42, 45);
    rotulo(d, QStringLiteral("lblCarga"), 110, 48, 35, u("Valor da Carga"), true);
    campo(d, QStringLiteral("VALOR_TOTAL_CARGA"), 145, 48, 45);
    report::Report& docs = subRelatorio(d, QStringLiteral("subDocumentos"), 54, r.linhasDocs, u("Documentos Originários"));
    // The component's name differs from the field it shows. Two components print
    // DOCUMENTO_DESCRICAO, and the handler below needs a separate name for each.
    campo(docs.detail, QStringLiteral("ppDBDocumentoDescricao"), 0, 0, 120).field = QStringLiteral("DOCUMENTO_DESCRICAO");
    campo(docs.detail, QStringLiteral("ppDBcpfEmitente"), 120, 0, 70).field = QStringLiteral("CPF_EMITENTE");
    // Lies exactly over the description field; only one of the two is visible on a given row.
    campo(docs.detail, QStringLiteral("ppDBChave"), 0, 0, 120).field = QStringLiteral("DOCUMENTO_DESCRICAO");
    // A paper document shows its description and issuer; an electronic one its key line.
    docs.detail.beforePrint = [&r](report::Band& b) {
        // Read from the memory row being printed, not from the query, which copiaLinhas has
        // already run through.
        const bool semChave = r.linhasDocs.value(QStringLiteral("NFE_CHAVE_ACESSO")).isNull();
        b.find(QStringLiteral("ppDBDocumentoDescricao"))->visible = semChave;
        b.find(QStringLiteral("ppDBcpfEmitente"))->visible = semChave;
        b.find(QStringLiteral("ppDBChave"))->visible = !semChave;
    };
    // Prints the value components together with the cargo quantities, as the query returns both in
    // the same two columns.
    report::Report& servicos = subRelatorio(d, QStringLiteral("subServicos"), 56, r.linhasServicos, u("Componentes do Valor"));
    campo(servicos.detail, QStringLiteral("NOME"), 0, 0, 60);
    campo(servicos.detail, QStringLiteral("VALOR"), 60, 0, 40);
    // The carrier band: the vehicles of the CT-e.
    report::Report& veiculos = subRelatorio(d, QStringLiteral("subTransportador"), 58, r.linhasTransportador,
                                            u("Veículos do Transportador"));
    double xv = 0;
    // Each column comes with its own width; the left edge moves on by it, and the six add up to
    // 180.
    for (const auto& [c, w] : {std::pair{"TIPO_VEICULO", 25.0}, std::pair{"DESCRICAO_RODADO", 40.0}, std::pair{"PLACA", 25.0},
                               std::pair{"UF", 10.0}, std::pair{"MARCA", 50.0}, std::pair{"CAPACIDADE_KG", 30.0}}) {
        campo(veiculos.detail, QString::fromLatin1(c), xv, 0, w);
        xv += w;
    }
    // Runs before each CT-e's band. It captures the screen for the page counter and r by
    // reference, which holds because generate is called before this method returns.
    d.beforePrint = [this, &r](report::Band& b) {
        const double id = r.documentos.FieldByName("ID_CTE").asFloat();
        // Loads the three lists for the current CT-e. Left out of this loop, a sub-report would go
        // on showing the rows of the CT-e before.
        for (auto [qq, l] : {std::pair{&r.docs, &r.linhasDocs}, std::pair{&r.servicos, &r.linhasServicos},
                             std::pair{&r.transportador, &r.linhasTransportador}}) {
            // Closed first, so that the new id takes effect when the query is opened again.
            qq->Close();
            qq->ParamByName("ID").setAsFloat(id);
            qq->Open();
            copiaLinhas(*qq, *l);
        }
        // The count lives in the screen and is not reset here: after a reset the first CT-e shows
        // "1/1" and the second "1/2".
        ++vContadorPaginasDacte;
        b.find<report::Label>(QStringLiteral("ppLabelPagina"))->caption = u("1/" + std::to_string(vContadorPaginasDacte));
    };
    // Generated while r, linhas and the handlers' references still exist; the caller receives the
    // finished document.
    return rel.generate();
}

} // namespace orbek
