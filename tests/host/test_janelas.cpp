// Every window of the plant's screens fits its 1600x1000 monitor: each form class of purchasing,
// settlement, weighing, payables and receivables is built (not shown: showing needs its caller's
// rows) and its size, grown to what its layout needs, is measured. The purchase-order record and
// the slaughter-schedule change read the database while they are built; the host's tour opens the
// record on the demo data.
#include "payables/u_banco.h"
#include "payables/u_banco_cheque.h"
#include "payables/u_gerar_parcelas_contas_pagar.h"
#include "payables/u_nota_entrada.h"
#include "payables/u_nota_entrada_detalhe.h"
#include "payables/u_nota_entrada_dialogos.h"
#include "payables/u_nota_entrada_itens.h"
#include "payables/u_nota_entrada_tributacao.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_data_pagamento.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "payables/u_titulo_pagar_detalhe_anexos.h"
#include "payables/u_titulo_pagar_detalhe_custo.h"
#include "payables/u_titulo_pagar_detalhe_modalidade.h"
#include "payables/u_titulo_pagar_detalhe_ocorrencia.h"
#include "payables/u_titulo_pagar_vencimentos_notas.h"
#include "purchasing/u_alcada_compra_diaria.h"
#include "purchasing/u_alcada_compra_diaria_detalhe.h"
#include "purchasing/u_disponibilidade_caixa_detalhe.h"
#include "purchasing/u_login_ordem_compra.h"
#include "purchasing/u_lote_abate_quantidade_mortos.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_adiantamento.h"
#include "purchasing/u_ordem_compra_altera_escala_abate.h"
#include "purchasing/u_ordem_compra_conta_favorecido.h"
#include "purchasing/u_ordem_compra_desconto.h"
#include "purchasing/u_ordem_compra_detalhe.h"
#include "purchasing/u_ordem_compra_fechar_previsao_escala.h"
#include "purchasing/u_ordem_compra_itens.h"
#include "purchasing/u_ordem_compra_justificativa.h"
#include "purchasing/u_ordem_compra_pesquisa.h"
#include "purchasing/u_reclassificacao_pesagens.h"
#include "receivables/u_gerar_parcelas_contas_receber.h"
#include "receivables/u_instrucao_titulo.h"
#include "receivables/u_recebimento_titulo.h"
#include "receivables/u_recebimento_titulo_banco.h"
#include "receivables/u_recebimento_titulo_banco_detalhe.h"
#include "receivables/u_recebimento_titulo_cheque.h"
#include "receivables/u_recebimento_titulo_conversao.h"
#include "receivables/u_titulo_receber_inconsistencias.h"
#include "receivables/u_titulo_receber_novo.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"
#include "receivables/u_titulo_receber_novo_detalhe_instrucao.h"
#include "settlement/impressoes_promissoria.h"
#include "settlement/u_acerto.h"
#include "settlement/u_acrescimo_pauta.h"
#include "settlement/u_bonus.h"
#include "settlement/u_complemento_nota_linhas.h"
#include "settlement/u_consulta_carcacas.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_detalhe_desconto.h"
#include "settlement/u_faturamento_detalhe_situacao.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_faturamento_entrada_atalhos.h"
#include "settlement/u_faturamento_pesquisa.h"
#include "settlement/u_item_faturamento_detalhe.h"
#include "settlement/u_item_faturamento_detalhe_justificativa_adiantamento.h"
#include "settlement/u_item_faturamento_detalhe_notas_fiscais.h"
#include "settlement/u_item_faturamento_detalhe_situacao.h"
#include "settlement/u_rfaturamento_entrada.h"
#include "weighing/u_gera_pesagem_carcaca.h"
#include "weighing/u_ordem_compra_detalhe_rel_adiantamento.h"
#include "weighing/u_ordem_compra_detalhe_romaneio_abate.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QWidget>

namespace orbek::test {
namespace {

// Room the window system takes above a window (title bar and frame).
constexpr int kMoldura = 40;

// Measures one form class without showing it. T needs a constructor that takes a null pointer and
// must offer the widget calls used below, because the template is compiled separately for each
// form. The checks are EXPECT and not ASSERT: a form that is too large is recorded as a failure,
// yet the function still reaches its delete and the caller goes on to the next form. The steps run
// in a fixed order, since style affects what the layout needs and the layout affects the size that
// is read.
template <class T>
void cabe(const char* nome) {
    // Adds the form's name to every failure reported while this scope is open, including one
    // raised by code the constructor calls, which would not carry the name by itself.
    SCOPED_TRACE(nome);
    // Built on the heap with a null argument, so this function owns the form and has to delete it.
    // The constructor must be able to run with nothing prepared for it: no rows, no caller and no
    // connection are set up here.
    T* f = new T(nullptr);
    // Qt normally applies the style and its fonts just before a widget is first shown. This form
    // never is, so the step is forced here; without it the size hints could be worked out from
    // other fonts and margins than the user sees.
    f->ensurePolished();
    // A layout usually recalculates when a posted event is handled, and no event loop runs between
    // construction and measuring, so the calculation is asked for directly. A form that places its
    // controls at fixed coordinates has no layout and returns null, hence the test.
    if (f->layout()) f->layout()->activate();
    // Takes the larger value for width and height separately: a form set to 1200x700 whose layout
    // needs 900x760 counts as 1200x760. A plain widget with no layout gives an invalid hint of
    // -1x-1, which leaves its own size unchanged.
    const QSize tamanho = f->size().expandedTo(f->minimumSizeHint());
    // The full width is available, with no allowance for a frame at the sides: 1600 passes and
    // 1601 fails.
    EXPECT_LE(tamanho.width(), 1600) << nome;
    // The allowance of 40 leaves 960 for the form itself: 960 + 40 = 1000 passes, 961 + 40 = 1001
    // fails. The message prints the form's height without the allowance, so a reported 961 px is
    // one pixel too many.
    EXPECT_LE(tamanho.height() + kMoldura, 1000) << nome << " " << tamanho.height() << " px tall";
    // Also destroys the child widgets the form owns. Reached after a failed check too, so a single
    // form exists at a time however long the list grows.
    delete f;
}

// The list is kept by hand, and a form is measured only if it has a line here. The type argument
// decides what is built, while the string is just the label in failure messages, so both must be
// changed together when a class is renamed. One run reports every form that is too large, but an
// exception from a constructor ends the test at that line and leaves the later forms unmeasured.
TEST(JanelasTest, EveryFormFitsTheScreen) {
    cabe<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe");
    // A dialog that is a class of its own needs its own call, even when it belongs to a form
    // already listed: measuring a form covers its own size and layout, not that of other windows
    // it may open.
    cabe<TF_Titulo_Pagar_Detalhe_Modalidade>("TF_Titulo_Pagar_Detalhe_Modalidade");
    cabe<TF_BancoDetalheChequeValores>("TF_BancoDetalheChequeValores");
    cabe<TF_BancoDetalheChequeExtenso1>("TF_BancoDetalheChequeExtenso1");
    cabe<TF_BancoDetalheChequeExtenso2>("TF_BancoDetalheChequeExtenso2");
    cabe<TF_BancoDetalheChequeNominal>("TF_BancoDetalheChequeNominal");
    cabe<TF_BancoDetalheChequeData>("TF_BancoDetalheChequeData");
    cabe<TF_BancoDetalheChequeAno>("TF_BancoDetalheChequeAno");
    cabe<TF_BancoDetalheCheque>("TF_BancoDetalheCheque");
    cabe<TF_NotaEntradaDetalheCompraReferente>("TF_NotaEntradaDetalheCompraReferente");
    cabe<TF_NotaEntradaDetalheTituloAdiantamento>("TF_NotaEntradaDetalheTituloAdiantamento");
    cabe<TF_NotaEntradaAcerto>("TF_NotaEntradaAcerto");
    cabe<TF_NotaEntradaDetalheTributacao>("TF_NotaEntradaDetalheTributacao");
    cabe<TF_NotaEntradaDetalheOutraTributacao>("TF_NotaEntradaDetalheOutraTributacao");
    cabe<TF_Banco>("TF_Banco");
    cabe<TF_BancoDetalhe>("TF_BancoDetalhe");
    cabe<TF_BancoConfigBoleto>("TF_BancoConfigBoleto");
    cabe<TF_BancoNomeProcedureBoleto>("TF_BancoNomeProcedureBoleto");
    cabe<TF_BancoCopiaConfigBoleto>("TF_BancoCopiaConfigBoleto");
    cabe<TF_Titulo_Pagar>("TF_Titulo_Pagar");
    cabe<TF_Titulo_Pagar_Detalhe_Ocorrencia>("TF_Titulo_Pagar_Detalhe_Ocorrencia");
    cabe<TF_Titulo_Pagar_Ocorrencia>("TF_Titulo_Pagar_Ocorrencia");
    cabe<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>("TF_Titulo_Pagar_Vencimentos_Notas_Entrada");
    cabe<TF_GerarParcelasContasPagar>("TF_GerarParcelasContasPagar");
    cabe<TF_NotaEntradaDetalhe>("TF_NotaEntradaDetalhe");
    cabe<TF_Titulo_Pagar_DataPagamento>("TF_Titulo_Pagar_DataPagamento");
    cabe<TF_Titulo_Pagar_Detalhe_Custo>("TF_Titulo_Pagar_Detalhe_Custo");
    cabe<TF_Titulo_Pagar_Detalhe_Anexos>("TF_Titulo_Pagar_Detalhe_Anexos");
    cabe<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>("TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada");
    cabe<TF_NotaEntradaDetalheItem>("TF_NotaEntradaDetalheItem");
    cabe<TF_NotaEntradaDetalheItemEspecie>("TF_NotaEntradaDetalheItemEspecie");
    cabe<TF_NotaEntrada>("TF_NotaEntrada");
    // Each call needs the complete class, so the header that declares it has to stay among the
    // includes even though nothing else here uses it.
    cabe<TF_ItemFaturamentoDetalhe>("TF_ItemFaturamentoDetalhe");
    cabe<TF_FaturamentoPesquisa>("TF_FaturamentoPesquisa");
    cabe<TF_ItemFaturamentoDetalheJustificativaAdiantamento>("TF_ItemFaturamentoDetalheJustificativaAdiantamento");
    cabe<TF_Bonus>("TF_Bonus");
    cabe<TF_BonusDetalhe>("TF_BonusDetalhe");
    cabe<TF_FaturamentoDetalheSituacao>("TF_FaturamentoDetalheSituacao");
    cabe<TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento>("TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento");
    cabe<TF_RCalculoFaturamentoEntrada>("TF_RCalculoFaturamentoEntrada");
    cabe<TF_RFaturamentoEntradaSituacao>("TF_RFaturamentoEntradaSituacao");
    cabe<TF_ConsultaCarcacas>("TF_ConsultaCarcacas");
    cabe<TF_RFaturamentoEntrada>("TF_RFaturamentoEntrada");
    cabe<TF_Acerto>("TF_Acerto");
    cabe<TF_ItemFaturamentoDetalheSituacao>("TF_ItemFaturamentoDetalheSituacao");
    cabe<TF_FaturamentoEntrada>("TF_FaturamentoEntrada");
    cabe<TF_FaturamentoDetalhe>("TF_FaturamentoDetalhe");
    cabe<TF_FaturamentoDetalheDesconto>("TF_FaturamentoDetalheDesconto");
    cabe<TF_FaturamentoEntradaAtalhos>("TF_FaturamentoEntradaAtalhos");
    cabe<TF_ItemFaturamentoDetalheNotasFiscais>("TF_ItemFaturamentoDetalheNotasFiscais");
    cabe<TF_AcrescimoPauta>("TF_AcrescimoPauta");
    cabe<TF_AcrescimoPautaDetalhe>("TF_AcrescimoPautaDetalhe");
    // A form whose constructor queries the database does not belong in this list, because the test
    // opens no connection before building it.
    cabe<TF_OrdemCompraDetalheInsereTabelaDesconto>("TF_OrdemCompraDetalheInsereTabelaDesconto");
    cabe<TF_TabelaDescontoDetalhe>("TF_TabelaDescontoDetalhe");
    cabe<TF_LoteAbateQuantidadeMortos>("TF_LoteAbateQuantidadeMortos");
    cabe<TF_DisponibilidadeCaixaDetalhe>("TF_DisponibilidadeCaixaDetalhe");
    cabe<TF_OrdemCompraContaFavorecido>("TF_OrdemCompraContaFavorecido");
    cabe<TF_OrdemCompraFecharPrevisaoEscala>("TF_OrdemCompraFecharPrevisaoEscala");
    cabe<TF_OrdemCompra>("TF_OrdemCompra");
    cabe<TF_AlcadaCompraDiariaDetalhe>("TF_AlcadaCompraDiariaDetalhe");
    cabe<TF_OrdemCompraAdiantamento>("TF_OrdemCompraAdiantamento");
    cabe<TF_Pesquisa5>("TF_Pesquisa5");
    cabe<TF_OrdemCompraPesquisa>("TF_OrdemCompraPesquisa");
    cabe<TF_OrdemCompraDetalheJustificativa>("TF_OrdemCompraDetalheJustificativa");
    cabe<TF_OrdemCompraJustificativaPreco>("TF_OrdemCompraJustificativaPreco");
    cabe<TF_ReclassificacaoPesagens>("TF_ReclassificacaoPesagens");
    cabe<TF_AlcadaCompraDiaria>("TF_AlcadaCompraDiaria");
    cabe<TF_OrdemCompraItens>("TF_OrdemCompraItens");
    cabe<TF_LoginOrdemCompra>("TF_LoginOrdemCompra");
    cabe<TF_Recebimento_Titulo_Conversao>("TF_Recebimento_Titulo_Conversao");
    cabe<TF_Recebimento_Titulo_Conversao_Detalhe>("TF_Recebimento_Titulo_Conversao_Detalhe");
    cabe<TF_Titulo_Receber_Novo_Detalhe>("TF_Titulo_Receber_Novo_Detalhe");
    cabe<TF_Titulo_Receber_Novo_Detalhe_Instrucao>("TF_Titulo_Receber_Novo_Detalhe_Instrucao");
    cabe<TF_Titulo_Receber_Novo_Observacao_Instrucao>("TF_Titulo_Receber_Novo_Observacao_Instrucao");
    cabe<TF_Acompanhamento_Titulo_Receber>("TF_Acompanhamento_Titulo_Receber");
    cabe<TF_Recebimento_Titulo_Cheque>("TF_Recebimento_Titulo_Cheque");
    cabe<TF_Recebimento_Titulo_Cheque_Detalhe>("TF_Recebimento_Titulo_Cheque_Detalhe");
    cabe<TF_Titulo_Receber_Inconsistencias>("TF_Titulo_Receber_Inconsistencias");
    cabe<TF_Titulo_Receber_Novo>("TF_Titulo_Receber_Novo");
    cabe<TF_Recebimento_Titulo_Banco>("TF_Recebimento_Titulo_Banco");
    cabe<TF_Instrucao_Titulo_Detalhe>("TF_Instrucao_Titulo_Detalhe");
    cabe<TF_Instrucao_Titulo>("TF_Instrucao_Titulo");
    cabe<TF_GerarParcelasContasReceber>("TF_GerarParcelasContasReceber");
    cabe<TF_Recebimento_Titulo>("TF_Recebimento_Titulo");
    cabe<TF_Recebimento_Titulo_Banco_Detalhe>("TF_Recebimento_Titulo_Banco_Detalhe");
    cabe<TF_OrdemCompraDetalheRomaneioAbate>("TF_OrdemCompraDetalheRomaneioAbate");
    cabe<TF_GeraPesagemCarcaca>("TF_GeraPesagemCarcaca");
    // The helper passes nothing from one call to the next, so the order of the lines carries no
    // meaning and a new form can be added at any point.
    cabe<TF_OrdemCompraDetalheRelAdiantamento>("TF_OrdemCompraDetalheRelAdiantamento");
}

} // namespace
} // namespace orbek::test
