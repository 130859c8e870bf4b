#include "payables/u_titulo_pagar_data_pagamento.h"

#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>

namespace orbek {

ui::FormRef<TF_Titulo_Pagar_DataPagamento> F_Titulo_Pagar_DataPagamento;

const char* const kReciboPagarIndisponivel =
    "A impressão do recibo de pagamento ainda não está disponível nesta versão.";

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    setCaption(ui::u("Data do Pagamento"));
    auto* linha = new QHBoxLayout();
    Label1 = new ui::Label(this, QStringLiteral("Label1"), ui::u("Data do Pagamento"));
    data_pagamento = new ui::DateEdit(this, QStringLiteral("data_pagamento"));
    B_OK = new ui::Button(this, QStringLiteral("B_OK"), ui::u("&OK"));
    B_Cancela = new ui::Button(this, QStringLiteral("B_Cancela"), ui::u("&Cancela"));
    B_Cancela->ModalResult = ui::mrCancel;
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, data_pagamento, B_OK, B_Cancela}) linha->addWidget(w);
    formLayout()->addLayout(linha);
    B_OK->OnClick = ui::handler(this, &TF_Titulo_Pagar_DataPagamento::B_OKClick);

    Q_Empresa_Report.setName("Q_Empresa_Report");
    Q_Empresa_Report.SQL().Add("select e.codigo_empresa, e.razao_social, e.nome_fantasia, e.cgc, e.inscricao_estadual,");
    Q_Empresa_Report.SQL().Add("       e.endereco, e.numero, e.bairro, e.municipio, e.uf, e.cep, e.telefone");
    Q_Empresa_Report.SQL().Add("  from orbek_fis.empresa e where e.codigo_empresa = :codigo_empresa::double precision");

    // The firm of the receipt header: the head office of the company (itself when it is no branch).
    Q_Firma.setName("Q_Firma");
    Q_Firma.SQL().Add("select e.codigo_empresa, e.razao_social, e.cgc, e.endereco, e.municipio, e.uf");
    Q_Firma.SQL().Add("  from orbek_fis.empresa e");
    Q_Firma.SQL().Add(" where e.codigo_empresa = coalesce((select min(f.codigo_empresa) from orbek_fis.filial f");
    Q_Firma.SQL().Add("                                     where f.codigo_empresa_filial = :codigo_empresa::double precision),");
    Q_Firma.SQL().Add("                                    :codigo_empresa::double precision)");

    Q_Recibo.setName("Q_Recibo");
    Q_Recibo.SQL().Add("select t.codigo_fornecedor, max(f.razao_social) as razao_social, max(f.cgc) as cgc,");
    Q_Recibo.SQL().Add("       min(t.numero_titulo) as numero_titulo, sum(t.valor) as valor, count(*) as quantidade,");
    Q_Recibo.SQL().Add("       :data_pagamento::timestamp as data_pagamento");
    Q_Recibo.SQL().Add("  from orbek_fin.titulo_pagar t");
    Q_Recibo.SQL().Add("  left join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor");
    Q_Recibo.SQL().Add(" where t.sequencial_titulo_pagar in (select c.numero from orbek.clausula_in c where c.chave = 0)");
    Q_Recibo.SQL().Add("   and (:so_na_data::integer = 0");
    Q_Recibo.SQL().Add("        or exists (select 1 from orbek_fin.pagamento_titulo p");
    Q_Recibo.SQL().Add("                    where p.sequencial_titulo_pagar = t.sequencial_titulo_pagar");
    Q_Recibo.SQL().Add("                      and date_trunc('day', p.data) = date_trunc('day', :data_pagamento::timestamp)))");
    Q_Recibo.SQL().Add(" group by t.codigo_fornecedor order by t.codigo_fornecedor");

    Q_Recibo_layoutA.setName("Q_Recibo_layoutA");
    Q_Recibo_layoutA.SQL().Add("select t.sequencial_titulo_pagar, t.codigo_empresa, t.numero_titulo, t.codigo_fornecedor,");
    Q_Recibo_layoutA.SQL().Add("       f.razao_social, f.cgc, t.data_vencimento, t.data_baixa, t.valor, t.valor_pago");
    Q_Recibo_layoutA.SQL().Add("  from orbek_fin.titulo_pagar t");
    Q_Recibo_layoutA.SQL().Add("  left join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor");
    Q_Recibo_layoutA.SQL().Add(" where t.sequencial_titulo_pagar in (select c.numero from orbek.clausula_in c where c.chave = 0)");
    Q_Recibo_layoutA.SQL().Add(" order by t.codigo_fornecedor, t.data_vencimento, t.sequencial_titulo_pagar");

    // What the supplier's selected titles were paid: payments (reversals are negative rows) and
    // rebate occurrences.
    Q_Pagamento.setName("Q_Pagamento");
    Q_Pagamento.SQL().Add("select coalesce((select sum(case when :lista_valor_liquidado::varchar = 'S'");
    Q_Pagamento.SQL().Add("                                 then coalesce(p.valor_baixado, 0) else coalesce(p.valor_liquido, 0) end)");
    Q_Pagamento.SQL().Add("                   from orbek_fin.pagamento_titulo p where p.sequencial_titulo_pagar in (select s.sequencial_titulo_pagar from sel s)), 0)");
    Q_Pagamento.SQL().Add("     + coalesce((select sum(orbek_fin.complemento_numero(h.complemento))");
    Q_Pagamento.SQL().Add("                   from orbek_fin.historico_ocorrencia h");
    Q_Pagamento.SQL().Add("                   join orbek_fin.ocorrencia_pagar o on o.id_ocorrencia_pagar = h.id_ocorrencia_pagar");
    Q_Pagamento.SQL().Add("                  where h.sequencial_titulo_pagar in (select s.sequencial_titulo_pagar from sel s)");
    Q_Pagamento.SQL().Add("                    and o.tipo_complemento = 'N' and o.campo_modificacao = 'A'");
    Q_Pagamento.SQL().Add("                    and o.tipo_modificacao = 'A' and o.atualiza_titulo = 1), 0) as valor_pago");
    Q_Pagamento.SQL().Insert(0, "with sel as (select t.sequencial_titulo_pagar from orbek_fin.titulo_pagar t"
                                " where t.sequencial_titulo_pagar in (select c.numero from orbek.clausula_in c where c.chave = 0)"
                                " and t.codigo_fornecedor = :codigo_fornecedor::double precision)");
}

void TF_Titulo_Pagar_DataPagamento::B_OKClick(QObject*) {
    if (data_pagamento->isEmpty() || !data_pagamento->Date().isValid()) {
        ui::warning(ui::u("Informe uma data válida !"));
        return;
    }
    setModalResult(ui::mrOk);
}

void TF_Titulo_Pagar_DataPagamento::AbreRecibo(bool SoPagosNaData) {
    Q_Recibo.Close();
    const QDate d = data_pagamento->Date();
    const QDate hoje = ui::workstationNow().date();
    if (d.isValid() && d >= QDate(1970, 1, 1) && d <= hoje.addDays(3650))
        Q_Recibo.ParamByName("data_pagamento").setValue(db::Value(db::DateTime::fromDate(d.year(), d.month(), d.day())));
    else
        Q_Recibo.ParamByName("data_pagamento").clear();
    Q_Recibo.ParamByName("so_na_data").setValue(db::Value(SoPagosNaData ? 1LL : 0LL));
    Q_Recibo.Open();
}

void TF_Titulo_Pagar_DataPagamento::ImprimeRecibo(const std::string&) {
    throw Refusal(kReciboPagarIndisponivel, Refusal::Kind::Information);
}

} // namespace orbek
