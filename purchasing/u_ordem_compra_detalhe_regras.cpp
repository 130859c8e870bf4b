#include "purchasing/u_ordem_compra_detalhe_regras.h"
#include "platform/ui/text.h"

namespace orbek {

namespace {

using ui::u;

RegraBotao botao(bool habilitado, Glifo glifo, const char* dica) {
    return RegraBotao{habilitado, glifo, u(dica)};
}
} // namespace

RegraDetalhe RegraAtivaBotoesDetalhe(const std::string& s, std::optional<double> idModificaOc, bool podeCancelar,
                                     bool aprovador, bool alteraTabelaDesconto) {
    RegraDetalhe r;
    const char* fecha = "Fecha Ordem Compra";
    const char* cancela = "Cancela Aprovação";
    const char* aprova = "Aprova Ordem Compra";
    if (s == "PE") {
        r.fechar = botao(true, Glifo::Fechar, fecha);
        r.cancelar = botao(true, Glifo::Cancelar, cancela);
        r.aprovar = botao(false, Glifo::Aprovar, aprova);
        r.tabelaDesconto = true;
        r.mercadoFuturo = true;
        r.incluiPagamento = true;
        r.edicaoPagamento = true;
        r.incluiItem = true;
        r.alteraExcluiItem = true;
        r.valorNegociado = true;
    } else if (s == "FE" && !idModificaOc) {
        r.fechar = botao(true, Glifo::Retorna, "Desfazer fechamento");
        r.cancelar = botao(podeCancelar, Glifo::Cancelar, cancela);
        r.aprovar = botao(aprovador, Glifo::Aprovar, aprova);
        r.modificar.habilitado = false;
        r.tabelaDesconto = alteraTabelaDesconto;
        r.mercadoFuturo = false;
    } else if (s == "CA") {
        r.fechar = botao(false, Glifo::Fechar, fecha);
        r.cancelar = botao(true, Glifo::Retorna, "Desfazer cancelamento");
        r.aprovar = botao(false, Glifo::Aprovar, aprova);
        r.modificar.habilitado = false;
        r.tabelaDesconto = true;
        r.mercadoFuturo = false;
    } else if (s == "AC") {
        r.fechar = botao(false, Glifo::Fechar, fecha);
        r.cancelar = botao(false, Glifo::Cancelar, cancela);
        r.aprovar = botao(false, Glifo::Aprovar, aprova);
        r.modificar.habilitado = false;
        r.tabelaDesconto = true;
        r.mercadoFuturo = false;
    } else if (s == "FE" && *idModificaOc > 0) {
        r.fechar = botao(false, Glifo::Fechar, "Desfazer fechamento");
        r.cancelar = botao(podeCancelar, Glifo::Cancelar, cancela);
        r.aprovar = botao(aprovador, Glifo::Aprovar, aprova);
        r.modificar.habilitado = false;
        r.incluiItem = true;
        r.alteraExcluiItem = true;
        r.valorNegociado = true;
        r.incluiPagamento = true;
        r.tabelaDesconto = alteraTabelaDesconto;
        r.mercadoFuturo = false;
    } else if (s == "AP") {
        r.fechar = botao(false, Glifo::Fechar, fecha);
        r.cancelar = botao(podeCancelar, Glifo::Cancelar, cancela);
        r.aprovar = botao(aprovador, Glifo::Retorna, "Desfazer aprovação");
        r.modificar.habilitado = true;
        r.tabelaDesconto = alteraTabelaDesconto;
        r.mercadoFuturo = false;
    } else if (s == "RE") {
        r.fechar = botao(false, Glifo::Fechar, fecha);
        r.cancelar = botao(false, Glifo::Cancelar, cancela);
        r.aprovar = botao(false, Glifo::Aprovar, aprova);
        r.modificar.habilitado = true;
        r.incluiItemPorJustificativa = true;
        r.valorNegociado = false;
        r.alteraExcluiItem = true;
        r.tabelaDesconto = alteraTabelaDesconto;
        r.mercadoFuturo = false;
    }
    // Any other combination (FE with a modification number of 0 or less, unknown codes) changes nothing.
    return r;
}

TravaAprovacaoRegra RegraTravaAprovacao(VarianteTravaAprovacao v, bool aprovacaoOrdemCompra, const std::string& s,
                                        bool existeAcerto, bool bloqueiaNegociacaoAprovada) {
    TravaAprovacaoRegra r;
    const bool naTrava = s == "AP" || s == "RE" || s == "FE" || (v == VarianteTravaAprovacao::Exibicao && s == "CA");
    if (!aprovacaoOrdemCompra || !naTrava) return r;
    r.aplica = true;
    r.incluiItemPorJustificativa = true;
    r.travaTransporte = v == VarianteTravaAprovacao::Exibicao;
    // Payment terms: locked in the situations of the variant; their grid editing always.
    const bool travaPagamento = v == VarianteTravaAprovacao::Botoes ? (s == "RE" || s == "AP")
                                                                    : ((existeAcerto && s == "RE") || s == "AP");
    if (travaPagamento) r.pagamento = false;
    r.datas = false;
    if (v == VarianteTravaAprovacao::Aprovacao) return r;
    if (bloqueiaNegociacaoAprovada) {
        r.negociacao = false;
        r.datas = true;
        r.moeda = false;
        r.pagamento = false;
    } else {
        r.negociacao = true;
        r.moeda = true;
        if (v == VarianteTravaAprovacao::Botoes) r.pagamento = true;
    }
    return r;
}

std::string DescricaoSituacaoDetalhe(const std::string& s) {
    if (s == "PE") return "Pendente";
    if (s == "FE") return "Fechado";
    if (s == "CA") return "Cancelado";
    if (s == "AC") return "Calculado";
    if (s == "AP") return "Aprovado";
    return {};
}

} // namespace orbek
