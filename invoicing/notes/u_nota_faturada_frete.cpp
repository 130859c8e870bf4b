// The invoiced-notes screen's freight button: the freight generation for the selected notes, or the
// options once every live note has a bill.
#include "invoicing/freight/u_gerar_frete.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "invoicing/notes/u_nota_faturada_ctrc.h"
#include "platform/db/errors.h"

namespace orbek {

namespace {
const char* const kSelecioneNotas = "ATENÇÃO: É necessário selecionar a(s) nota(s) !";
} // namespace

void TelaNotaFaturada::b_Exportacao_FreteClick() {
    if (!Botoes.FreteVisivel || !Botoes.FreteHabilitado) return;
    if (Selecionadas.empty() || !Q_Nota_Fiscal.Active() || Q_Nota_Fiscal.IsEmpty())
        throw Refusal(kSelecioneNotas, Refusal::Kind::Information);
    if (Botoes.FreteCaption == "Gerar CTRC") {
        abreGerarFrete();
    } else {
        auto* opcoes = ui::create<TF_Nota_Faturada_CTRC>(nullptr, Banco(), contexto_.SequencialRomaneio());
        struct Libera {
            TF_Nota_Faturada_CTRC* o;
            ~Libera() { o->Free(); }
        } libera{opcoes};
        opcoes->GeraFrete = [this] { abreGerarFrete(); };
        if (MostraOpcoesCTRC) MostraOpcoesCTRC(*opcoes);
        else opcoes->ShowModal();
    }
    regraFrete();
}

void TelaNotaFaturada::abreGerarFrete() {
    // The selected notes in turn; the last one stays the current row.
    std::vector<NotaGerarFrete> notas;
    for (double chave : Selecionadas) {
        if (!VaiPara(chave)) continue;
        notas.push_back({chave, Q_Nota_Fiscal.FieldByName("sequencial_pedido").asFloat(),
                         Q_Nota_Fiscal.FieldByName("codigo_empresa").asFloat()});
    }
    if (notas.empty()) throw Refusal(kSelecioneNotas, Refusal::Kind::Information);
    auto* tela = ui::create<TF_GerarFrete>(nullptr, Banco(), contexto_.SequencialRomaneio(), contexto_.Frete(), notas);
    struct Libera {
        TF_GerarFrete* t;
        ~Libera() { t->Free(); }
    } libera{tela};
    if (MostraGerarFrete) MostraGerarFrete(*tela);
    else tela->ShowModal();
}

} // namespace orbek
