// The manager's "Documentos": the commercial documents of the selected invoiced notes. The boleto
// web service's accounts register their boletos instead; otherwise the duplicatas (the standard
// report or a customer layout of the print registry) and the boleto preview of the notes not paid
// by duplicata. The IN-list keys the run fills are emptied and the buttons enabled again however it
// ends.
#include "boleto/bo_duplicata.h"
#include "boleto/bo_producao.h"
#include "edoc/pos_envio_nfe.h"
#include "edoc/regras_documentos.h"
#include "edoc/servicos_edoc.h"
#include "edoc/transmissao_nfe.h"
#include "edoc/u_edoc.h"
#include "forms/rotinas_impressao_nota.h"
#include "forms/u_relatorio_default5.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

namespace orbek {

namespace {

// Keys 7, 8 and 9 emptied and the buttons enabled again when the run ends, whatever the way.
struct FimDocumentos {
    TF_eDoc& tela;
    ~FimDocumentos() {
        try {
            for (int chave : {7, 8, 9}) LimpaClausulaIn(chave);
        } catch (...) {
        }
        tela.habilitarBotoes(true, false);
    }
};

} // namespace

void TF_eDoc::btnDocumentosClick(QObject*) {
    const std::string tipo = tipoRemessaContaPadrao();
    if (tipo == "PM" || tipo == "PA") {
        incluirBoletosPlugBoleto();
        return;
    }
    if (tipo != "SM") return;

    if (contextoCTe() || contextoMDFe()) {
        ui::information(QString::fromUtf8("A impressão de documentos de transporte ainda não está disponível nesta versão."));
        return;
    }

    habilitarBotoes(false, false);
    FimDocumentos fim{*this};
    for (int chave : {7, 8, 9}) LimpaClausulaIn(chave);

    // The selection is checked before anything is printed: a duplicata of a note that is neither
    // authorized nor in contingency is never shown.
    db::Query& selecao = selecionarNFe();
    const std::vector<NotaSelecionadaNFe> notas = lerSelecaoNFe(selecao);
    std::vector<DocumentoSelecionado> docs;
    for (const NotaSelecionadaNFe& n : notas) {
        DocumentoSelecionado d;
        d.situacao = n.situacao;
        d.forma_emissao = n.forma_emissao;
        d.numero_documento = n.numero_documento;
        docs.push_back(d);
    }
    if (const auto aviso = verificaSelecaoAutorizada(docs)) {
        ui::warning(ui::u(*aviso));
        return;
    }
    std::vector<double> ids;
    for (const NotaSelecionadaNFe& n : notas) ids.push_back(n.id_nota_fiscal);
    InsereClausulaIn(7, std::vector<db::Value>(ids.begin(), ids.end()));

    // Notes paid by duplicata under key 8, the others (boletos) under key 9.
    const std::vector<DocumentoFinanceiro> financeiros = documentosFinanceiros(ids);
    std::vector<db::Value> duplicatas, boletos;
    for (const DocumentoFinanceiro& f : financeiros)
        (f.duplicata ? duplicatas : boletos).emplace_back(f.sequencial_nota_saida);
    if (!duplicatas.empty()) InsereClausulaIn(8, duplicatas);
    if (!boletos.empty()) InsereClausulaIn(9, boletos);

    if (!duplicatas.empty()) {
        const db::Value lido = LeConfiguracao("imprime_duplicata");
        const std::string configuracao = lido.isNull() ? std::string() : lido.toString();
        switch (layoutDuplicata(configuracao)) {
        case LayoutDuplicata::Nenhum: break;
        case LayoutDuplicata::Padrao:
            if (previewDuplicata) {
                previewDuplicata();
            } else {
                TppRpDuplicata relatorio;
                std::shared_ptr<const report::Document> paginas = relatorio.Paginas();
                if (paginas && paginas->pageCount() > 0) previewRuntime(paginas);
            }
            break;
        case LayoutDuplicata::Cliente:
            // Only a routine registered under that name runs; the library registers none.
            try {
                TF_eDoc* tela = this;
                ExecutaRotinaImpressao<TF_eDoc**>(AparaTexto(configuracao), &tela);
            } catch (const ErroCarregandoDll&) {
                ui::error(QString::fromUtf8("Não foi possível executar a impressão da(s) duplicata(s)!"));
            }
            break;
        case LayoutDuplicata::Desconhecido:
            ui::warning(ui::u(avisoLayoutDuplicata(configuracao)));
            return;
        }
    }

    if (!boletos.empty()) {
        if (semTitulosAbertosNotas()) {
            ui::warning(QString::fromUtf8("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser "
                                          "feito direto no programa de Títulos a Receber."));
        } else if (boletosHomologados(ids)) {
            const double empresa = financeiros.back().codigo_empresa;
            if (visualizarBoletos) {
                visualizarBoletos(empresa);
            } else {
                TF_eDocImpressaoBoleto producao(db::databaseByAlias(db::kDataBaseAlias));
                producao.Empresa = empresa;
                producao.setEnviaBoletoApenasSeNaoExistir(0);
                producao.GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, true, false);
            }
        }
    }
    // The return voucher and the pending delivery receipts report are not printed yet.
}

} // namespace orbek
