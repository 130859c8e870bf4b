// The manager screen's action buttons by document type: each facade asks the active page's
// context (MDF-e, CT-e, NFS-e, else NF-e) and runs that type's operation; an error of a branch is
// written in red in the progress log. Here also the CT-e's e-mail re-send and XML export and the
// destined documents (other issuers' documents listed from the incoming-note entry).
#include "edoc/manager/servicos_edoc.h"
#include "edoc/screens/u_edoc.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/db.h"
#include "platform/files/file_dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <filesystem>

namespace orbek {

namespace {

using ui::u;

// The numbers of the selected CT-es in neither "A" nor "C", joined by ",".
std::string naoAutorizadosOuCancelados(const std::vector<CTeSelecionado>& Selecao) {
    // A null-free text list: with CT-es 10 "A", 11 "R" and 12 "" the result is "11,12", since an
    // empty situation also counts as outside the two accepted ones. An empty selection gives an
    // empty text, so the callers must test for that case themselves.
    std::string numeros;
    for (const CTeSelecionado& c : Selecao)
        if (c.situacao != "A" && c.situacao != "C") numeros += (numeros.empty() ? "" : ",") + numeroDocumentoTexto(c.numero_documento);
    return numeros;
}

} // namespace

// Returns the message that refuses the export, or nullopt when it may go on. A single CT-e outside
// "A" and "C" refuses the whole selection, and the message names the ones at fault.
std::optional<std::string> verificaSelecaoExportaXMLCTe(const std::vector<CTeSelecionado>& Selecao) {
    if (const std::string n = naoAutorizadosOuCancelados(Selecao); !n.empty())
        return "A(s) CTe(s) " + n +
               " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes Autorizadas ou Canceladas! ";
    // An empty selection has no number to list and so passes the test above; it is caught here.
    if (Selecao.empty()) return std::string("Atenção! Selecione uma CTe para prosseguir! ");
    return std::nullopt;
}

// Applies the export's rule to the e-mail, with its own text. gerenciaReenvioEmailsCte does not
// look at the situation, so this check has to come before it.
std::optional<std::string> verificaSelecaoReenviarEmailCTe(const std::vector<CTeSelecionado>& Selecao) {
    if (const std::string n = naoAutorizadosOuCancelados(Selecao); !n.empty())
        return "Para a(s) cte(s) " + n +
               " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de CTes Autorizadas ou Canceladas! ";
    if (Selecao.empty()) return std::string("Atenção! Selecione uma CTe para prosseguir! ");
    return std::nullopt;
}

// ---- helpers of the CT-e branches ----

namespace {

// "CTe n - NFe m" for each trip CT-e of the selection whose outgoing notes are not authorised.
std::string notasNaoAutorizadasViagem(const std::vector<CTeSelecionado>& Selecao) {
    // Runs one query per selected CT-e and gathers a line for each pending note. The text stays
    // empty when nothing is pending, including for a CT-e without a trip, because the joins then
    // return no row.
    std::string texto;
    for (const CTeSelecionado& c : Selecao) {
        // Declared inside the loop so that each CT-e starts with an empty SQL text; a shared query
        // would have the same lines added again.
        db::Query q;
        // A trip can hold several orders that lead to the same note; distinct lists its number
        // once.
        q.SQL().Add("select distinct nf.numero_documento from orbek_fis.cte_viagem cv");
        q.SQL().Add("  join orbek_fis.cte_viagem_pedido vp on vp.id_cte_viagem = cv.id_cte_viagem");
        q.SQL().Add("  join orbek_mat.nota_saida ns on ns.sequencial_pedido = vp.sequencial_pedido");
        q.SQL().Add("  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal");
        // The coalesce makes a note with a null situation count as not authorised. A bare
        // comparison with null would yield null and drop the row.
        q.SQL().Add(" where cv.id_cte = :ID::double precision and coalesce(nf.situacao, '') <> 'A'");
        q.SQL().Add(" order by 1");
        q.ParamByName("ID").setAsFloat(c.id_cte);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            texto += "CTe " + numeroDocumentoTexto(c.numero_documento) + " - NFe " +
                     numeroDocumentoTexto(q.FieldByName("NUMERO_DOCUMENTO").asFloat()) + "\n";
    }
    return texto;
}

} // namespace

// The CT-e list reopened with the processed CT-es marked again.
void reselecionarCTe(db::Query* Lista, const std::vector<double>& Ids) {
    // A page without a list, or with a closed one, is left alone, so callers can pass the result
    // of consultaCTeAtiva without testing it.
    if (!Lista || !Lista->Active()) return;
    // Closing and opening runs the query again, so the rows show what the operation changed. This
    // discards the marks held in the rows, which is why they are set again below.
    Lista->Close();
    Lista->Open();
    // An id that the reopened list no longer contains is skipped without a message.
    for (const double id : Ids)
        if (Lista->Locate("ID_CTE", db::Value(id))) {
            Lista->Edit();
            Lista->FieldByName("SEL").setAsFloat(1);
            Lista->Post();
        }
    // Locate has moved the cursor; the list goes back to its first row.
    Lista->First();
}


// ---- facades ----

void TF_eDoc::enviarFacade() {
    // The first context that answers yes decides, and NF-e is what remains. SilentAbort has its
    // own handler ahead of the general one, so an operation ended that way writes nothing to the
    // log.
    try {
        if (contextoMDFe()) {
            enviarMDFeFacade();
        } else if (contextoCTe()) {
            // Read once, so that the check of the notes and the transmission work on the same
            // CT-es.
            const std::vector<CTeSelecionado> selecao = selecionarCTe();
            const std::string notas =
                PageControl1->activePage() == TabSheetViagem ? notasNaoAutorizadasViagem(selecao) : std::string();
            // Returns the ids to mark again. If it throws, the list is neither reopened nor
            // marked, and the message goes to the handler below.
            const std::vector<double> ids = transmissaoCTe().enviarCTe(selecao, ordemGradeCTe(), notas);
            reselecionarCTe(consultaCTeAtiva(), ids);
        } else if (contextoNFSe()) {
            enviarNFSe();
        } else {
            enviarNFe(selecionarNFe());
        }
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
}

// Uses the same choice of type and the same error handling as enviarFacade. Only the CT-e branch
// marks the list again here, with the ids that resolverCTes returns.
void TF_eDoc::resolverFacade() {
    try {
        if (contextoMDFe()) {
            resolverMDFeFacade();
        } else if (contextoCTe()) {
            const std::vector<double> ids = transmissaoCTe().resolverCTes(selecionarCTe());
            // Runs after the operation has returned, so the reopened list already reflects its
            // result.
            reselecionarCTe(consultaCTeAtiva(), ids);
        } else if (contextoNFSe()) {
            resolverNFSeFacade();
        } else {
            resolverNFeFacade(selecionarNFe());
        }
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
}

// With country code 5860 configured the method returns before any status service is asked.
void TF_eDoc::atualizarStatusFacade() {
    try {
        // This read has its own try block: a setting that is null or can't be read counts as
        // "another country", and the status query still runs.
        const db::Value pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
        if (!pais.isNull() && pais.toDouble() == 5860) return;
    } catch (const std::exception&) {
    }
    try {
        // The two calls with an argument pass true; each branch does its own reporting, and only
        // an exception is logged here.
        if (contextoMDFe())
            consultarStatusServicoMDFe(true);
        else if (contextoCTe())
            consultarStatusCTe(true);
        else if (contextoNFSe())
            consultarStatusNFSe();
        else
            atualizarStatusNFe();
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
}

// The CT-e and MDF-e modes are looked up by the combo's index, so the order of its items must
// match formaEmissaoCTe and formaEmissaoMDFe. The remaining branch passes the combo's text as it
// stands.
void TF_eDoc::alterarModoFacade() {
    try {
        if (contextoCTe())
            alterarModoCTe(formaEmissaoCTe(comboModo->ItemIndex()).descricao);
        else if (contextoMDFe())
            alterarModoMDFe(formaEmissaoMDFe(comboModo->ItemIndex()).descricao);
        else
            alterarModoNFe(comboModo->Text().toStdString());
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
}

// The page that is active at the time of the call picks the service, so Chave and Id must belong
// to that page's document type. There is no handler here: an exception reaches the caller and
// Retorno keeps its earlier value.
void TF_eDoc::consultarDocumento(const std::string& Chave, TRetornoManager& Retorno, double Id) {
    if (contextoMDFe())
        Retorno = transmissaoMDFe().consultarMDFe(Chave, Id);
    else if (contextoCTe())
        Retorno = transmissaoCTe().consultarCTe(Chave, Id);
    else
        Retorno = transmissao().consultarNFe(Chave, Id);
}

// ---- CT-e XML export ----

void TF_eDoc::exportarXmlCTe(const std::string& Chave, const std::string& Pasta) {
    // Fetches the XML from the manager and writes it as key plus ".xml" in the given folder.
    // Nothing is written until the folder, the key and the answer have passed their checks.
    try {
        exibirLog("Recuperando XML", CorLog::Preto);
        // Tested before the request, so a wrong folder costs no call to the manager.
        if (!std::filesystem::is_directory(Pasta)) throw std::runtime_error("A pasta \"" + Pasta + "\" não existe.");
        // The key goes into the request and also becomes the file's name, so it is checked before
        // either use.
        conferirChaveManager(Chave, "CT-e");
        // The parameters are loaded on first use. If they are still absent afterwards, value_or
        // supplies a default-constructed set instead of reading an empty optional.
        if (!parametros_) configuraManager();
        const ParametrosEDoc p = parametros_.value_or(ParametrosEDoc{});
        const std::string xml = cliente_->get("/ManagerAPIWeb/cte/xml", {{"Grupo", p.grupo}, {"CNPJ", p.cnpj}, {"chavenota", Chave}});
        // Must come before the write, or an error answer of the manager would be stored as if it
        // were the document.
        cliente_->validaException(xml);
        // An answer made only of blanks is refused as well, so no blank file is left in the
        // folder.
        if (AparaTexto(xml).empty()) throw std::runtime_error("O Manager eDoc não devolveu o XML do CTe.");
        GravaArquivoPrivado((std::filesystem::path(Pasta) / (Chave + ".xml")).string(), xml);
    } catch (const std::exception& e) {
        // The same text is shown to the user and thrown again. The caller therefore learns that
        // this export failed, but always as a runtime_error, whatever the first exception's type
        // was.
        const std::string texto = std::string("Problemas ao exportar XML!\n") + e.what();
        ui::error(u(texto));
        // The buttons are released before the exception leaves, since the code after this call may
        // not run.
        habilitarBotoes(true, true);
        throw std::runtime_error(texto);
    }
}

// ---- CT-e e-mail ----

void TF_eDoc::gerenciaReenvioEmailsCte(const std::vector<CTeSelecionado>& Selecao) {
    // Handles the CT-es one by one. enviarEmailCTe logs its own errors and returns, so a failed
    // e-mail does not stop the next CT-e; an error in the queries here does end the loop.
    for (const CTeSelecionado& c : Selecao) {
        // The recipient by the payer's role: sender, dispatcher, receiver, addressee or the other
        // party; any other role has none.
        db::Query q;
        q.SQL().Add("select coalesce(c.tomador_papel, -1) as papel,");
        // For example, role 3 takes id_entidade_destinatario. A null role, or one outside 0 to 4,
        // matches no branch and gives a null entity.
        q.SQL().Add("       case c.tomador_papel when 0 then c.id_entidade_remetente when 1 then c.id_entidade_expedidor");
        q.SQL().Add("         when 2 then c.id_entidade_recebedor when 3 then c.id_entidade_destinatario");
        q.SQL().Add("         when 4 then c.id_entidade_tomador end as id_entidade");
        q.SQL().Add("  from orbek_fis.cte c where c.id_cte = :ID::double precision");
        q.ParamByName("ID").setAsFloat(c.id_cte);
        q.Open();
        // These values stay as they are when the CT-e has no payer entity. enviarEmailCTe is
        // called even then and decides by the addresses it finds.
        double entidade = 0;
        std::string nome;
        if (!q.IsEmpty() && !q.FieldByName("ID_ENTIDADE").isNull()) {
            entidade = q.FieldByName("ID_ENTIDADE").asFloat();
            db::Query e;
            // An aggregate without group by returns exactly one row even if the entity does not
            // exist, so NOME can be read without testing for an empty result.
            e.SQL().Add("select coalesce(max(nome), '') as nome from orbek_ven.entidade where id_entidade = :ID::double precision");
            e.ParamByName("ID").setAsFloat(entidade);
            e.Open();
            nome = e.FieldByName("NOME").asString();
        }
        enviarEmailCTe(c.chave_acesso, nome, numeroDocumentoTexto(c.numero_documento), entidade);
    }
}

void TF_eDoc::enviarEmailCTe(const std::string& Chave, const std::string& Destinatario, const std::string& Numero,
                             double IdEntidade) {
    // Sends one request per address. An exception ends the remaining addresses of this CT-e only:
    // it is logged here and not thrown again.
    try {
        const std::string assunto = "Envio de Conhecimento Transporte Eletrônico CT-e: " + Numero;
        const std::string corpo = "Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico";
        exibirLog("Configurando envio de email...", CorLog::Preto);
        exibirLog("Carregando parâmetros...", CorLog::Preto);
        const std::vector<std::string> emails = emailsFaturamentoEntidade(IdEntidade);
        // Having no address is not treated as an exception: a red line names the CT-e and the
        // recipient, and the method returns.
        if (emails.empty()) {
            exibirLog("Não existe email cadastrado para destinatário: " + Destinatario + ", cte :" + Numero, CorLog::Vermelho);
            return;
        }
        for (const std::string& email : emails) {
            exibirLog("Enviando email...", CorLog::Preto);
            const std::string resposta = cliente_->post("/ManagerAPIWeb/cte/email", {{"EmailDestinatario", email},
                                                                                     {"ChaveNota", Chave},
                                                                                     {"EmailCCo", ""},
                                                                                     {"EmailCC", ""},
                                                                                     {"Assunto", assunto},
                                                                                     {"Texto", corpo},
                                                                                     {"AnexaPDF", "1"}});
            exibirLog("Recuperando retorno...", CorLog::Preto);
            // Placed before the green line, so an error answer ends in the handler and is not
            // logged as sent.
            cliente_->validaException(resposta);
            std::string texto = resposta;
            // Takes out each "OK,": "OK,OK,Enviado" becomes "Enviado". Each pass shortens the text
            // by three characters, so the loop ends.
            for (std::size_t p; (p = texto.find("OK,")) != std::string::npos;) texto.erase(p, 3);
            exibirLog(texto + "! CTe: " + Numero + " ! Destinatário :" + Destinatario, CorLog::Verde);
        }
    } catch (const std::exception& e) {
        habilitarBotoes(true, true);
        exibirLog(e.what(), CorLog::Vermelho);
    }
}

// ---- destined documents ----

bool TF_eDoc::modoDocumentoDestinado() const {
    // The tests run from left to right and stop at the first false one, so the field is read only
    // from an open query with a current row.
    return vIdentificador == kIdentificadorNotaEntradaNovo && Q_NotasDestinadas.Active() && !Q_NotasDestinadas.IsEmpty() &&
           Q_NotasDestinadas.FieldByName("IMPORTADA").asFloat() == 1;
}

// Works on the current row of Notas and on vTipo, which must be set first; imprimeFacade and
// previewFacade do so just before the call. Exporting reads the XML from the database, while
// viewing and printing go through the manager.
void TF_eDoc::gerenciarDocumentoDestinado(db::Query& Notas) {
    RichProgresso->clear();
    const std::string chave = Notas.FieldByName("CHAVE_ACESSO_NFE").asString();
    const std::string numero = Notas.FieldByName("NOTA_ENTRADA").asString();
    if (vTipo == "Exportar") {
        // This query belongs to the screen and is used again at each export. Without the close and
        // the clear, the new text would be added to the previous one.
        Q_XMLMDeExportados.Close();
        Q_XMLMDeExportados.SQL().Clear();
        Q_XMLMDeExportados.SQL().Add("select arquivo_xml, arquivo_zip_nome from orbek_nfe.xml_mde_exportados");
        // A row whose XML is still null is filtered out, so it gives the same "not yet available"
        // message as a missing row.
        Q_XMLMDeExportados.SQL().Add(" where chave = :CHAVE and arquivo_xml is not null");
        Q_XMLMDeExportados.ParamByName("CHAVE").setAsString(chave);
        Q_XMLMDeExportados.Open();
        if (Q_XMLMDeExportados.IsEmpty()) {
            exibirLog("Documento eletrônico ainda não disponibilizado pela Sefaz...", CorLog::Vermelho);
            return;
        }
        files::SaveFileRequest pedido;
        pedido.title = u("Salvar XML");
        pedido.filter = u("Xml Files (.xml)|.xml");
        pedido.defaultSuffix = QStringLiteral("xml");
        // The stored name as a plain file name: it names the proposal, never the folder.
        pedido.initialPath = u(NomeArquivoValido(Q_XMLMDeExportados.FieldByName("ARQUIVO_ZIP_NOME").asString()) + ".xml");
        const QString arquivo = files::chooseSaveFile(pedido, this);
        // An empty name means that the dialog gave no file; nothing is written and no message
        // appears.
        if (!arquivo.isEmpty()) {
            // The bytes are held in a local because the view passed below only points into them.
            // The view carries the size, so a zero byte does not cut the content.
            const db::Bytes b = Q_XMLMDeExportados.FieldByName("ARQUIVO_XML").asBytes();
            GravaArquivoPrivado(arquivo.toStdString(), std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
            exibirLog("Documento eletrônico salvo na pasta selecionada...", CorLog::Verde);
        }
        return;
    }
    const std::string especie = maiusculasModo(Notas.FieldByName("ESPECIE").asString());
    // Another species ends here without a message; by then the log has already been cleared.
    if (especie != "NFE" && especie != "CTE") return;
    const bool cte = especie == "CTE";
    exibirLog("Buscando documento eletrônico...", CorLog::Preto);
    exibirLog(std::string(cte ? "Realizando download da CT-e " : "Realizando download da NF-e ") + numero + " ...", CorLog::Preto);
    // The key is joined to the request addresses below as plain text, without encoding, so it has
    // to be checked first.
    conferirChaveManager(chave, cte ? "CT-e" : "NF-e");
    // In this method an error answer is recognised by its text and logged, and the method returns
    // without throwing.
    const auto ehExcecao = [](const std::string& r) { return maiusculasModo(r).find("EXCEPTION") != std::string::npos; };
    if (vTipo == "Visualizar") {
        // The answer is not the PDF itself but the address to fetch it from, or an error text.
        const std::string endereco = cliente_->get(cte ? "/ManagerAPIWeb/cte/imprime?ChaveNota=" + chave + "&url=1"
                                                       : "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave + "&url=1&ModoImpressao=PDF");
        if (ehExcecao(endereco)) {
            exibirLog(endereco, CorLog::Vermelho);
            return;
        }
        const std::string arquivo = baixarPDF(endereco, chave + ".pdf");
        exibirLog("Donwload realizado com sucesso, abrindo arquivo ...", CorLog::Verde);
        std::string destino;
        // There is only one file, but passing it through UnePDFs gives the opened document a
        // time-stamped name, as in the other previews.
        UnePDFs({arquivo}, nomePDFUnido(cte ? "Dactes" : "Danfe"), destino);
        AbreArquivo(destino, this);
    } else if (vTipo == "Imprimir") {
        // The CT-e request leaves the printer empty. The NF-e request names the selected one,
        // encoded because a printer name may hold blanks or other reserved characters.
        const std::string resposta =
            cliente_->get(cte ? "/ManagerAPIWeb/cte/imprime?ChaveNota=" + chave + "&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1"
                              : "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave + "&Impressora=" + CodificaURL(ImpressoraEdocSelecionada()) +
                                    "&ModoImpressao=Impressora&quantidade=1&Url=0");
        if (ehExcecao(resposta)) {
            exibirLog(resposta, CorLog::Vermelho);
            return;
        }
        exibirLog("Documento impresso na impressora padrão!", CorLog::Verde);
    }
}

} // namespace orbek
