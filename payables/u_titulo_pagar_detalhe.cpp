#include "payables/u_titulo_pagar_detalhe.h"

#include "platform/db/errors.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>

namespace orbek {

ui::FormRef<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;

const char* const kDetalheTituloPagarIndisponivel =
    "A tela de detalhe do Título a Pagar ainda não está disponível nesta versão.";

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* Owner) : TF_DetailGrid2(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setCaption(ui::u("Título Pagar Detalhe"));
    auto* painel = new ui::Panel(this, QStringLiteral("Panel_Campos"));
    auto* linha = new QHBoxLayout(painel);
    b_parcela = new ui::SpeedButton(painel, QStringLiteral("b_parcela"), ui::u("&Parcelas"));
    DBDateEdit1 = new ui::DBDateEdit(painel, QStringLiteral("DBDateEdit1"));
    DBDateEdit4 = new ui::DBDateEdit(painel, QStringLiteral("DBDateEdit4"));
    DBEdit15 = new ui::DBEdit(painel, QStringLiteral("DBEdit15"));
    DBEdit20 = new ui::DBEdit(painel, QStringLiteral("DBEdit20"));
    b_Empresa = new ui::SpeedButton(painel, QStringLiteral("b_Empresa"), QStringLiteral("..."));
    RG_Origem = new ui::DBRadioGroup(painel, QStringLiteral("RG_Origem"), ui::u("Origem"));
    RG_Origem->setItems({ui::u("Notas de Entrada"), ui::u("Contratos"), ui::u("Adiantamento"), ui::u("Outras Despesas"),
                         ui::u("Previsões"), ui::u("Acadêmico"), ui::u("Conversão"), ui::u("Folha Pagamento")});
    RG_Origem->setValues({"M", "T", "A", "D", "P", "C", "O", "L"});
    for (QWidget* w : std::initializer_list<QWidget*>{b_parcela, DBDateEdit1, DBDateEdit4, DBEdit15, DBEdit20, b_Empresa,
                                                      RG_Origem})
        linha->addWidget(w);
    formLayout()->addWidget(painel);
    Q_Total.setName("Q_Total");
    Q_Total.SQL().Add("select t.valor, t.valor_pago, pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar, localtimestamp(0)) as valor_aberto");
    Q_Total.SQL().Add("  from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = :Chave::double precision");
    Q_Total.ParamByName("Chave").setAsFloat(0);
    // The cost split is the detail's own work: empty until it is built.
    Q_Custo_Titulo_Pagar.setName("Q_Custo_Titulo_Pagar");
    Q_Custo_Titulo_Pagar.SQL().Add("select 0::double precision as sequencial_titulo_pagar where 1 = 0");
}

void TF_Titulo_Pagar_Detalhe::NovoRegistro(db::Query&) {
    throw Refusal(kDetalheTituloPagarIndisponivel, Refusal::Kind::Information);
}

void TF_Titulo_Pagar_Detalhe::AlteraRegistro(db::Query&) {
    throw Refusal(kDetalheTituloPagarIndisponivel, Refusal::Kind::Information);
}

int TF_Titulo_Pagar_Detalhe::ShowModal() {
    throw Refusal(kDetalheTituloPagarIndisponivel, Refusal::Kind::Information);
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {}

} // namespace orbek
