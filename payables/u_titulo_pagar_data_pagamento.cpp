/*
 * Asks for a payment date and turns the chosen payable titles into printed receipts shown in a
 * preview. The constructor only gives the queries their text; the titles come from the selection
 * stored under key 0 of orbek.clausula_in. AbreRecibo must run before GeraRecibo for layouts B to
 * F, which make one receipt per Q_Recibo row, while layout A makes one per title and opens its own
 * query. For each row the helpers reopen the payment queries with the payee of the current
 * Q_Recibo record, so the cursor position is shared state that ties them together.
 */
#include "payables/u_titulo_pagar_data_pagamento.h"

#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>

namespace orbek {

ui::FormRef<TF_Titulo_Pagar_DataPagamento> F_Titulo_Pagar_DataPagamento;

namespace {

// The chosen titles with the payee (client, else supplier), settled or not, and their charges.
const char* const kTitulosRecibo =
    "with sel as ("
    " select t.sequencial_titulo_pagar, t.numero_titulo, t.valor, t.data_vencimento, t.codigo_empresa, t.data_baixa,"
    "        case when t.codigo_cliente is not null then 'C' else 'F' end as tipo_favorecido,"
    "        coalesce(t.codigo_cliente, t.codigo_fornecedor) as codigo_favorecido,"
    "        case when t.data_baixa is null then 0 else 1 end as baixa_liquidada,"
    "        e.acrescimos, e.descontos, e.liquido"
    "   from orbek_fin.titulo_pagar t"
    "  cross join lateral pkg_titulo_pagar.encargos_titulo(t.sequencial_titulo_pagar, localtimestamp(0)) e"
    "  where t.sequencial_titulo_pagar in (select c.numero from orbek.clausula_in c where c.chave = 0)"
    "    and t.codigo_empresa in (select p.codigo_empresa from orbek.empresas_permitidas p)";

// Payee columns of a row that has tipo_favorecido and codigo_favorecido (aliases f and c).
const char* const kFavorecido =
    "coalesce(c.nome_cliente, f.razao_social) as nome,"
    " trim(coalesce(c.endereco, f.endereco, '') || ' ' || coalesce(c.numero, f.numero, '')) as endereco,"
    " coalesce(c.cidade, f.cidade) as cidade, coalesce(c.uf, f.uf) as uf, coalesce(c.telefone, f.telefone) as telefone,"
    " case when coalesce(c.tipo_pessoa, f.tipo_pessoa) = 'J' then orbek.formata_cnpj(coalesce(c.cgc, f.cgc))"
    "      else orbek.formata_cpf(coalesce(c.cgc, f.cgc)) end as cgc,"
    " f.codigo_banco::bigint::text as banco,"
    " f.codigo_agencia || case when coalesce(f.digito_agencia, '') = '' then '' else '-' || f.digito_agencia end as agencia,"
    " f.conta_corrente || case when coalesce(f.digito_conta_corrente, '') = '' then '' else '-' || f.digito_conta_corrente end as conta";

// Needs a row source aliased g. The payee type is part of each join condition, so at most one side
// matches: with type 'F' and code 15, client 15 stays out and the coalesce calls in kFavorecido
// fall through to the supplier. Left joins keep the receipt row when no payee record is found.
// Bank, branch and account exist only on the supplier side, so they are null for a client.
const char* const kJuntaFavorecido =
    " left join orbek_mat.fornecedor f on g.tipo_favorecido = 'F' and f.codigo_fornecedor = g.codigo_favorecido"
    " left join orbek_fin.cliente c on g.tipo_favorecido = 'C' and c.codigo_cliente = g.codigo_favorecido";

// Today by DataHoraServidor rather than the workstation's clock, with the time of day dropped.
QDate hojeServidor() {
    const db::DateTime d = DataHoraServidor();
    return QDate(d.year(), d.month(), d.day());
}

// A null field becomes an invalid QDate, not some default day. Code that formats the result has to
// test isValid() first, as GeraRecibo and formasPagamento do.
QDate dia(const db::Field& f) {
    if (f.isNull()) return {};
    const db::DateTime d = f.asDateTime();
    return QDate(d.year(), d.month(), d.day());
}

} // namespace

// No query is opened here. The payment queries get their parameters from the current receipt just
// before each opening, so column and parameter names in these statements must stay in step with
// the methods below that use them.
TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget* Owner) : TFilter(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    setCaption(QStringLiteral("Informe a data"));
    auto* linha = new QHBoxLayout();
    Label1 = new ui::Label(this, QStringLiteral("Label1"), QStringLiteral("Data Pagamento"));
    data_pagamento = new ui::DateEdit(this, QStringLiteral("data_pagamento"));
    linha->addWidget(Label1);
    linha->addWidget(data_pagamento);
    linha->addStretch();
    formLayout()->addLayout(linha);

    // Read only by empresa(), which does not open it: it must already be open, with codigo_empresa
    // set, for the receipts to carry a company header. Some aliases differ from their content:
    // filial is street and number, endereco is city and postal code, and fax is the telephone.
    Q_Empresa_Report.setName("Q_Empresa_Report");
    Q_Empresa_Report.SQL().setText(
        "select e.codigo_empresa, e.razao_social, e.uf,"
        "       trim(coalesce(e.endereco, '') || ' ' || coalesce(e.numero, '')) as filial,"
        "       coalesce(e.municipio, '') || '-' || coalesce(e.cep, '') as endereco, e.municipio as cidade,"
        "       coalesce(e.municipio, '') || ' - ' || coalesce(e.uf, '') as cidade_uf, e.telefone as fax,"
        "       e.cgc, e.inscricao_estadual, orbek.formata_cnpj(e.cgc) as cgc_formatado"
        "  from orbek_fis.empresa e where e.codigo_empresa = :codigo_empresa::double precision");

    // The firm of the receipt header: the head office of the company (itself when it is no branch).
    Q_Firma.setName("Q_Firma");
    // min() yields exactly one value even when a branch is listed under several companies, and
    // null when it is listed under none; the outer coalesce then falls back on the company itself.
    Q_Firma.SQL().setText(
        "select e.codigo_empresa, e.razao_social, e.cgc, e.endereco, e.municipio, e.uf"
        "  from orbek_fis.empresa e"
        " where e.codigo_empresa = coalesce((select min(f.codigo_empresa) from orbek_fis.filial f"
        "                                     where f.codigo_empresa_filial = :codigo_empresa::double precision),"
        "                                    :codigo_empresa::double precision)");

    // One row per payee, company and settled flag, so settled and open titles of the same payee go
    // on separate receipts. valor_total is the sum of that row, while valor_titulo is the window
    // sum over the whole payee: with 100 in one company and 50 in another, the rows show 100 and
    // 50 in valor_total and 150 in both valor_titulo.
    Q_Recibo.setName("Q_Recibo");
    // kTitulosRecibo ends inside the still open "sel" subquery, so whatever is appended must start
    // with a further condition or with the closing parenthesis. Here the condition keeps, when
    // so_na_data is 1, just the titles with a payment on the given day; date_trunc makes a payment
    // at 14:30 match a parameter at midnight. With so_na_data 0 the condition is always true and
    // the text functions receive a null date.
    Q_Recibo.SQL().setText(
        std::string(kTitulosRecibo) +
        "    and (:so_na_data::integer = 0"
        "         or exists (select 1 from orbek_fin.pagamento_titulo p"
        "                     where p.sequencial_titulo_pagar = t.sequencial_titulo_pagar"
        "                       and date_trunc('day', p.data) = date_trunc('day', :data_pagamento::timestamp)))),"
        " g as (select s.tipo_favorecido, s.codigo_favorecido, s.codigo_empresa, s.baixa_liquidada,"
        "              min(s.numero_titulo) as numero_titulo, sum(s.liquido) as valor_liquido,"
        "              sum(s.acrescimos) as acrescimos, sum(s.descontos) as descontos, sum(s.valor) as valor_total,"
        "              sum(sum(s.valor)) over (partition by s.tipo_favorecido, s.codigo_favorecido) as valor_titulo"
        "         from sel s group by s.tipo_favorecido, s.codigo_favorecido, s.codigo_empresa, s.baixa_liquidada)"
        " select g.*, g.codigo_favorecido as codigo_fornecedor, " +
        kFavorecido +
        ", pkg_titulo_pagar.concatena_numero_titulo(g.tipo_favorecido, g.codigo_favorecido, d.data, g.baixa_liquidada) as numeros,"
        "  pkg_titulo_pagar.concatena_data_emissao(g.tipo_favorecido, g.codigo_favorecido, d.data, g.baixa_liquidada) as emissoes,"
        "  pkg_titulo_pagar.concatena_data_vencimento(g.tipo_favorecido, g.codigo_favorecido, d.data, g.baixa_liquidada) as vencimentos,"
        "  orbek_fin.concatena_obs_titulo_recibo(g.tipo_favorecido, g.codigo_favorecido, d.data, g.baixa_liquidada) as observacoes"
        "  from g cross join (select case when :so_na_data::integer = 0 then null::timestamp"
        "                                 else :data_pagamento::timestamp end as data) d" +
        kJuntaFavorecido + " order by nome, g.codigo_favorecido, g.codigo_empresa, g.baixa_liquidada desc");

    // One row per chosen title, without grouping by payee and without parameters: the payment date
    // typed in the form has no effect on it.
    Q_Recibo_layoutA.setName("Q_Recibo_layoutA");
    Q_Recibo_layoutA.SQL().setText(
        std::string(kTitulosRecibo) +
        ") select g.sequencial_titulo_pagar, g.numero_titulo, g.valor, g.acrescimos, g.descontos, g.liquido,"
        "        g.data_vencimento, g.tipo_favorecido, g.codigo_favorecido, " +
        kFavorecido +
        ", 'Recebemos de ' || upper(coalesce(e.razao_social, '')) as recebemos_de, upper(coalesce(e.municipio, '')) as cidade_empresa"
        "  from sel g left join orbek_fis.empresa e on e.codigo_empresa = g.codigo_empresa" +
        kJuntaFavorecido + " order by g.numero_titulo, g.sequencial_titulo_pagar");

    // What was paid on the row's titles: payments (reversals are negative rows), invoice payments
    // and value occurrences.
    Q_Pagamento.setName("Q_Pagamento");
    // Each of the three sums has its own coalesce, since a source without rows would give null and
    // turn the whole addition null. The outer select has no table, so exactly one row comes back
    // even when nothing was paid. Payments of 100, -100 (its reversal) and 80 give 80. No date
    // condition applies: the result covers payments made on any day.
    Q_Pagamento.SQL().setText(
        "with sel as (select t.sequencial_titulo_pagar from pkg_titulo_pagar.titulos_recibo(:tipo::varchar,"
        "               :codigo::double precision, null, :liquidada::integer) t)"
        "select coalesce((select sum(case when :lista_valor_liquidado::varchar = 'S'"
        "                                 then coalesce(p.valor_baixado, 0) else coalesce(p.valor_liquido, 0) end)"
        "                   from orbek_fin.pagamento_titulo p where p.sequencial_titulo_pagar in (select s.sequencial_titulo_pagar from sel s)), 0)"
        "     + coalesce((select sum(coalesce(f.valor_liquido, f.valor, 0)) from orbek_fin.pagamento_fatura f"
        "                  where f.sequencial_titulo_pagar in (select s.sequencial_titulo_pagar from sel s)), 0)"
        "     + coalesce((select sum(orbek_fin.complemento_numero(h.complemento))"
        "                   from orbek_fin.historico_ocorrencia h"
        "                   join orbek_fin.ocorrencia_pagar o on o.id_ocorrencia_pagar = h.id_ocorrencia_pagar"
        "                  where h.sequencial_titulo_pagar in (select s.sequencial_titulo_pagar from sel s)"
        "                    and o.tipo_complemento = 'N' and o.campo_modificacao = 'A'"
        "                    and o.tipo_modificacao = 'A' and o.atualiza_titulo = 1), 0) as valor_pago");
    // Starting value, which sums the net amounts; AbrePagamento replaces it with
    // v_lista_valor_liquidado on each opening.
    Q_Pagamento.ParamByName("lista_valor_liquidado").setAsString("N");

    // Payments and invoice payments of one payee on one day, joined by "union all" so that equal
    // payments are not merged. fonte (0 or 1) and ordem keep the order stable when both sources
    // have rows for the same title and moment. A null day matches nothing and leaves the result
    // empty.
    Q_HistoricoPagamento.setName("Q_HistoricoPagamento");
    // qtd_baixas counts the title's payments on any day, whereas total_valor_liquido adds up just
    // the rows returned and repeats the sum on each of them. A title paid 40 on the 5th and 60 on
    // the 9th, asked for the 9th, gives one row with qtd_baixas 2 and a total of 60.
    Q_HistoricoPagamento.SQL().setText(
        "with sel as (select t.* from pkg_titulo_pagar.titulos_recibo(:tipo::varchar, :codigo::double precision, null) t),"
        " pg as ("
        "  select p.sequencial_titulo_pagar, p.data, coalesce(p.valor_liquido, 0) as valor_liquido, p.observacao,"
        "         tb.descricao as descricao_tipo, tb.codigo_tipo_baixa, m.documento, b.codigo_banco, b.nome_banco,"
        "         p.codigo_indice, 0 as fonte, p.sequencial_pagamento_titulo as ordem"
        "    from orbek_fin.pagamento_titulo p"
        "    join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = p.codigo_tipo_baixa and tb.pagar = 1 and tb.tipo in ('B', 'C', 'D')"
        "    left join orbek_fin.movimento_bancario m on m.id_movimento_bancario = p.id_movimento_bancario"
        "    left join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = m.sequencial_conta_corrente"
        "    left join orbek_fin.banco b on b.codigo_banco = cc.codigo_banco"
        "   where p.sequencial_titulo_pagar in (select s.sequencial_titulo_pagar from sel s) and coalesce(p.estorno, 0) = 0"
        "     and date_trunc('day', p.data) = date_trunc('day', :data::timestamp)"
        "  union all"
        "  select f.sequencial_titulo_pagar, f.data, coalesce(f.valor_liquido, f.valor, 0), f.observacao,"
        "         tb.descricao, tb.codigo_tipo_baixa, null, null, null, null, 1, f.id_pagamento_fatura"
        "    from orbek_fin.pagamento_fatura f"
        "    join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = f.codigo_tipo_baixa and tb.pagar = 1 and tb.tipo in ('B', 'C', 'D')"
        "   where f.sequencial_titulo_pagar in (select s.sequencial_titulo_pagar from sel s)"
        "     and date_trunc('day', f.data) = date_trunc('day', :data::timestamp))"
        " select pg.*, t.numero_titulo, t.data_baixa, coalesce(i.cifra, 'R$') as cifra,"
        "        'Título No. ' || coalesce(t.numero_titulo, '') || ': ' as linha_titulo,"
        "        (select count(*) from orbek_fin.pagamento_titulo p2"
        "           join orbek_fin.tipo_baixa t2 on t2.codigo_tipo_baixa = p2.codigo_tipo_baixa and t2.pagar = 1 and t2.tipo in ('B', 'C', 'D')"
        "          where p2.sequencial_titulo_pagar = pg.sequencial_titulo_pagar and coalesce(p2.estorno, 0) = 0)"
        "      + (select count(*) from orbek_fin.pagamento_fatura f2"
        "           join orbek_fin.tipo_baixa t2 on t2.codigo_tipo_baixa = f2.codigo_tipo_baixa and t2.pagar = 1 and t2.tipo in ('B', 'C', 'D')"
        "          where f2.sequencial_titulo_pagar = pg.sequencial_titulo_pagar) as qtd_baixas,"
        "        sum(pg.valor_liquido) over () as total_valor_liquido"
        "   from pg join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = pg.sequencial_titulo_pagar"
        "   left join orbek_fin.indice i on i.codigo_indice = coalesce(pg.codigo_indice, t.codigo_indice)"
        "  order by pg.data, pg.sequencial_titulo_pagar, pg.fonte, pg.ordem");

    Q_FormaPagamento.setName("Q_FormaPagamento");
    // Unlike the history query, this one has no date condition and does not leave out reversals,
    // so they are listed as lines of their own. The three parts must keep the same column order,
    // because the names come from the first. The document text joins kind and number: kind "CH"
    // and number "123" give "(CH) 123", and occurrences show "(OCOR.)".
    Q_FormaPagamento.SQL().setText(
        "with sel as (select t.* from pkg_titulo_pagar.titulos_recibo(:tipo::varchar, :codigo::double precision, null,"
        "                                                           :liquidada::integer) t)"
        " select x.* from ("
        "  select tb.descricao as tipo, '(' || coalesce(m.codigo_especie_movimento, m.especie, '') || ') ' || coalesce(m.documento, '') as documento,"
        "         p.data, coalesce(p.valor_liquido, 0) as valor, p.sequencial_pagamento_titulo as ordem"
        "    from orbek_fin.pagamento_titulo p"
        "    left join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = p.codigo_tipo_baixa"
        "    left join orbek_fin.movimento_bancario m on m.id_movimento_bancario = p.id_movimento_bancario"
        "   where p.sequencial_titulo_pagar in (select s.sequencial_titulo_pagar from sel s)"
        "  union all"
        "  select tb.descricao, '(' || coalesce(es.codigo_especie, '') || ') ' || coalesce(s.numero_titulo, ''), f.data,"
        "         coalesce(f.valor_liquido, f.valor, 0), f.id_pagamento_fatura"
        "    from orbek_fin.pagamento_fatura f join sel s on s.sequencial_titulo_pagar = f.sequencial_titulo_pagar"
        "    left join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = f.codigo_tipo_baixa"
        "    left join orbek_fin.especie_titulo es on es.sequencial_especie_titulo = s.sequencial_especie_titulo"
        "  union all"
        "  select o.descricao, '(OCOR.)', h.data, orbek_fin.complemento_numero(h.complemento), h.id_historico_ocorrencia"
        "    from orbek_fin.historico_ocorrencia h"
        "    join orbek_fin.ocorrencia_pagar o on o.id_ocorrencia_pagar = h.id_ocorrencia_pagar"
        "   where h.sequencial_titulo_pagar in (select s.sequencial_titulo_pagar from sel s)"
        "     and o.tipo_complemento = 'N' and o.campo_modificacao = 'A' and o.atualiza_titulo = 1) x"
        " order by x.data, x.ordem");
}

// The modal result is set only after a valid date, so a missing or invalid one shows the message
// and leaves the dialog waiting.
void TF_Titulo_Pagar_DataPagamento::B_OKClick(QObject*) {
    if (data_pagamento->isEmpty() || !data_pagamento->Date().isValid()) {
        ui::error(ui::u("Informe uma data válida !"));
        if (data_pagamento->isVisible() && data_pagamento->isEnabled()) data_pagamento->setFocus();
        return;
    }
    setModalResult(ui::mrOk);
}

// Single source of the receipt date for the query parameters and the printed text. An empty edit
// gives no date at all; a typed one passes through DataPagamentoRecibo together with the server's
// current day.
std::optional<QDate> TF_Titulo_Pagar_DataPagamento::dataRecibo() const {
    if (data_pagamento->isEmpty()) return std::nullopt;
    return DataPagamentoRecibo(data_pagamento->Date(), hojeServidor());
}

// Loads the receipts that GeraRecibo walks through. With SoPagosNaData true and no date typed, the
// day comparison is against null, so no title qualifies and the result is empty.
void TF_Titulo_Pagar_DataPagamento::AbreRecibo(bool SoPagosNaData) {
    Q_Recibo.Close();
    // Without a date the parameter is cleared explicitly; otherwise the date of an earlier run
    // would stay in it.
    if (const auto d = dataRecibo())
        Q_Recibo.ParamByName("data_pagamento").setValue(db::Value(db::DateTime::fromDate(d->year(), d->month(), d->day())));
    else
        Q_Recibo.ParamByName("data_pagamento").clear();
    Q_Recibo.ParamByName("so_na_data").setValue(db::Value(SoPagosNaData ? 1LL : 0LL));
    Q_Recibo.Open();
}

// Works on the current Q_Recibo row, so it has to run again after each move of that cursor. The
// settled flag goes along because a payee can have one receipt for settled titles and another for
// open ones.
void TF_Titulo_Pagar_DataPagamento::AbrePagamento() {
    Q_Pagamento.Close();
    Q_Pagamento.ParamByName("tipo").setValue(Q_Recibo["TIPO_FAVORECIDO"].value());
    Q_Pagamento.ParamByName("codigo").setValue(Q_Recibo["CODIGO_FAVORECIDO"].value());
    Q_Pagamento.ParamByName("liquidada").setValue(Q_Recibo["BAIXA_LIQUIDADA"].value());
    Q_Pagamento.ParamByName("lista_valor_liquidado").setAsString(v_lista_valor_liquidado);
    Q_Pagamento.Open();
}

// Returns a blank header instead of failing when the company query is closed or found nothing.
EmpresaRecibo TF_Titulo_Pagar_DataPagamento::empresa() {
    EmpresaRecibo e;
    db::Query& q = Q_Empresa_Report;
    if (!q.Active() || q.IsEmpty()) return e;
    e.Nome = q["RAZAO_SOCIAL"].asString();
    e.Filial = q["FILIAL"].asString();
    e.Endereco = q["ENDERECO"].asString();
    e.Cidade = q["CIDADE"].asString();
    e.CidadeUF = q["CIDADE_UF"].asString();
    e.Fone = q["FAX"].asString();
    e.Cnpj = q["CGC_FORMATADO"].asString();
    e.InscricaoEstadual = q["INSCRICAO_ESTADUAL"].asString();
    return e;
}

// Accepts either receipt query, since both select the columns of kFavorecido; a column added here
// must be added there too.
FavorecidoRecibo TF_Titulo_Pagar_DataPagamento::favorecido(db::DataSet& q) {
    FavorecidoRecibo f;
    f.Nome = q["NOME"].asString();
    f.Endereco = q["ENDERECO"].asString();
    f.Cidade = q["CIDADE"].asString();
    f.UF = q["UF"].asString();
    f.CnpjCpf = q["CGC"].asString();
    f.Fone = q["TELEFONE"].asString();
    f.Banco = q["BANCO"].asString();
    f.Agencia = q["AGENCIA"].asString();
    f.Conta = q["CONTA"].asString();
    return f;
}

// Fills value, reference sentence, payment lines and, for layout C, the notes of one receipt from
// the payments made on the receipt date. The total is reset first, so a payee without payments
// that day gets 0 and not the amount of the previous receipt.
void TF_Titulo_Pagar_DataPagamento::historico(ReciboPagamento& r, char Layout) {
    v_valor_titulo = 0;
    db::Query& h = Q_HistoricoPagamento;
    h.Close();
    h.ParamByName("tipo").setValue(Q_Recibo["TIPO_FAVORECIDO"].value());
    h.ParamByName("codigo").setValue(Q_Recibo["CODIGO_FAVORECIDO"].value());
    const auto d = dataRecibo();
    if (d) h.ParamByName("data").setValue(db::Value(db::DateTime::fromDate(d->year(), d->month(), d->day())));
    else h.ParamByName("data").clear();
    h.Open();
    r.Referencia.clear();
    if (!h.IsEmpty()) {
        h.First();
        // Number of payments and settlement date are those of the first row's title, even when the
        // day's payments cover several titles. The total can also be taken from this row because
        // the query repeats it on each one.
        r.Referencia = FraseReferenciaRecibo(static_cast<int>(h["QTD_BAIXAS"].asFloat()), dia(h["DATA"]), dia(h["DATA_BAIXA"]));
        v_valor_titulo = h["TOTAL_VALOR_LIQUIDO"].asFloat();
    }
    std::vector<PagamentoHistorico> pagamentos;
    for (h.First(); !h.Eof(); h.Next()) {
        PagamentoHistorico p;
        p.Titulo = h["SEQUENCIAL_TITULO_PAGAR"].asFloat();
        p.LinhaTitulo = h["LINHA_TITULO"].asString();
        p.Observacao = h["OBSERVACAO"].asString();
        std::string desc = h["DESCRICAO_TIPO"].asString();
        if (h["CODIGO_TIPO_BAIXA"].asFloat() != 29) desc += " Nº " + h["DOCUMENTO"].asString();
        // The bank code is read as a floating number; the integer cast makes it print as "12" and
        // not "12.000000".
        desc += " do Banco " + (h["CODIGO_BANCO"].isNull() ? std::string() : std::to_string(static_cast<long long>(h["CODIGO_BANCO"].asFloat()))) +
                " - " + h["NOME_BANCO"].asString();
        if (h["QTD_BAIXAS"].asFloat() > 1) desc += " no valor de " + h["CIFRA"].asString() + ValorRecibo(h["VALOR_LIQUIDO"].asFloat());
        p.Descricao = desc;
        pagamentos.push_back(std::move(p));
    }
    // Layout D lists each payment, the other one at most four. With six payments layout C shows
    // four lines, yet its notes and its value still take in all six.
    for (std::size_t i = 0; i < pagamentos.size() && (Layout == 'D' || i < 4); ++i) r.Formas.push_back(pagamentos[i].Descricao);
    if (Layout == 'C') r.ObservacoesC = ObservacoesReciboC(pagamentos);
    r.Valor = v_valor_titulo;
}

// Lines for layout F, one per payment, invoice payment or value occurrence of the current
// receipt's titles, whatever their date.
std::vector<std::string> TF_Titulo_Pagar_DataPagamento::formasPagamento() {
    db::Query& f = Q_FormaPagamento;
    f.Close();
    f.ParamByName("tipo").setValue(Q_Recibo["TIPO_FAVORECIDO"].value());
    f.ParamByName("codigo").setValue(Q_Recibo["CODIGO_FAVORECIDO"].value());
    f.ParamByName("liquidada").setValue(Q_Recibo["BAIXA_LIQUIDADA"].value());
    f.Open();
    std::vector<std::string> linhas;
    for (f.First(); !f.Eof(); f.Next()) {
        const QDate d = dia(f["DATA"]);
        // Padding is done on QString, which counts characters and not UTF-8 bytes, so accented
        // text does not shift the columns. Texts longer than 30 or 35 characters are kept whole
        // and push the rest to the right.
        linhas.push_back(("Tipo: " + QString::fromStdString(f["TIPO"].asString()).leftJustified(30, QLatin1Char(' ')) +
                          "Documento: " + QString::fromStdString(f["DOCUMENTO"].asString()).leftJustified(35, QLatin1Char(' ')) +
                          "Data: " + (d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString()) + "  Valor : " +
                          QString::fromStdString(ValorRecibo(f["VALOR"].asFloat())))
                             .toStdString());
    }
    return linhas;
}

// Builds the document without showing it. For layouts B to F it neither opens Q_Recibo nor the
// company query, and it moves the Q_Recibo cursor.
std::shared_ptr<report::Document> TF_Titulo_Pagar_DataPagamento::GeraRecibo(const std::string& Layout) {
    QImage logo;
    try {
        if (auto l = LogotipoEmpresa()) logo = *l;
    } catch (...) {
        // A logo that cannot be read leaves the image empty.
    }
    // Takes the letter after "LAYOUT_" when the text has exactly eight characters: "LAYOUT_C"
    // gives 'C'. Anything else, such as an empty text, "LAYOUT_G" or lower case, falls back to
    // 'A'. The length test comes first and keeps Layout[7] within range.
    const char layout = Layout.size() == 8 && Layout.rfind("LAYOUT_", 0) == 0 && std::string("BCDEF").find(Layout[7]) != std::string::npos
                            ? Layout[7]
                            : 'A';
    if (layout == 'A') {
        std::vector<ReciboLayoutA> recibos;
        db::Query& q = Q_Recibo_layoutA;
        // Opened on demand; a query that is already active is used as it stands, so a changed
        // selection shows up only after it has been closed.
        if (!q.Active()) q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            ReciboLayoutA a;
            a.Favorecido = favorecido(q);
            a.Numero = q["NUMERO_TITULO"].asString();
            a.Valor = q["VALOR"].asFloat();
            a.Acrescimos = q["ACRESCIMOS"].asFloat();
            a.Descontos = q["DESCONTOS"].asFloat();
            a.Liquido = q["LIQUIDO"].asFloat();
            a.RecebemosDe = q["RECEBEMOS_DE"].asString();
            // Layout A is dated by the title's own due date, not by the date typed in the form.
            const QDate venc = dia(q["DATA_VENCIMENTO"]);
            a.CidadeData = q["CIDADE_EMPRESA"].asString() + ", " + (venc.isValid() ? DataExtensoReciboA(venc) : std::string());
            recibos.push_back(std::move(a));
        }
        return DocumentoReciboA(recibos, logo);
    }
    std::vector<ReciboPagamento> recibos;
    const auto d = dataRecibo();
    // One date for the whole run: the receipt date, or the server's current day when none was
    // typed.
    const std::string dataExtenso = DataExtensoRecibo(d ? *d : hojeServidor());
    db::Query& q = Q_Recibo;
    for (q.First(); !q.Eof(); q.Next()) {
        ReciboPagamento r;
        r.Favorecido = favorecido(q);
        r.Titulos = q["NUMEROS"].asString();
        r.Emissoes = q["EMISSOES"].asString();
        r.Vencimentos = q["VENCIMENTOS"].asString();
        r.Observacoes = q["OBSERVACOES"].asString();
        r.Data = dataExtenso;
        r.Liquidado = q["BAIXA_LIQUIDADA"].asFloat() != 0;
        // C and D state what was paid on the receipt date, taken from the history; B, E and F
        // state the total paid on the titles on any day.
        if (layout == 'C' || layout == 'D') {
            historico(r, layout);
        } else {
            // The amount stated in figures and in words is what was paid on this receipt's titles.
            AbrePagamento();
            r.Valor = Q_Pagamento["VALOR_PAGO"].asFloat();
            r.Referencia = kReferenciaRecibo;
            if (layout == 'F') r.Formas = formasPagamento();
        }
        recibos.push_back(std::move(r));
    }
    // The loop leaves the cursor past the end; going back to the first record gives later readers
    // of Q_Recibo a valid row.
    q.First();
    return DocumentoRecibo(layout, empresa(), recibos, logo);
}

// The preview receives this form's parent, and the form itself only when it has no parent.
void TF_Titulo_Pagar_DataPagamento::ImprimeRecibo(const std::string& Layout) {
    MostraPreview(parentWidget() ? parentWidget() : this, GeraRecibo(Layout));
}

} // namespace orbek
