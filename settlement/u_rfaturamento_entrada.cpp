/*
 * Prints the documents of one settlement: promissory notes, rural promissory notes (N.P.R.) or
 * receipts, chosen by three radio buttons. The screen works on top of two others: the settlement
 * list gives the company and the purchase order, and the settlement record gives the settlement
 * and its note. FormShow loads the parameters and the note and proposes the operation nature, then
 * HabilitaBotao shows the options that fit the chosen document. B_ImprimeClick runs the checks,
 * reads the payment lines through linhas, builds the document and hands it to Saida. The flag
 * espanhol_, set in FormShow, decides the language of the texts, so the reading methods count on
 * FormShow having run.
 */
#include "settlement/u_rfaturamento_entrada.h"

#include "forms/rotinas_impressao_nota.h"
#include "forms/u_erro.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/extenso.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "payables/nota_entrada_promissoria.h"
#include "platform/db/errors.h"
#include "platform/db/value.h"
#include "platform/report/display_format.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/impressao_acerto_regras.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"

#include <QHBoxLayout>
#include <QString>

namespace orbek {

ui::FormRef<TF_RFaturamentoEntrada> F_RFaturamentoEntrada;

// Shared FROM part, ending before any WHERE so that a query can append its own joins and filter on
// these aliases. The note of the payment line wins over the note of the settlement. The join to
// nota_entrada is an inner one, so a line with neither note drops out, while a missing supplier,
// entity or property only leaves its columns null.
const char* const kLinhasNotaAcerto =
        "  from orbek_pec.acerto_forma_pagamento afp\n"
        "  join orbek_pec.acerto a on a.id_acerto = afp.id_acerto\n"
        "  join orbek_mat.nota_entrada n\n"
        "    on n.sequencial_nota_entrada = coalesce(afp.sequencial_nota_entrada, a.sequencial_nota_entrada)\n"
        "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor\n"
        "  left join orbek_ven.entidade e on e.id_entidade = f.id_entidade\n"
        "  left join orbek_pec.propriedade_rural pr\n"
        "    on pr.id_propriedade_rural = coalesce(n.id_propriedade_rural, a.id_propriedade_rural)\n";

using ui::u;

namespace {

const char* const kMesesEspanhol[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                      "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// Expects mes from 1 to 12, because the Spanish table is indexed with mes - 1: month 3 reads entry
// 2, "Marzo".
std::string nomeMes(int mes, bool espanhol) { return espanhol ? kMesesEspanhol[mes - 1] : NomeMesExtenso(mes); }

// Goes through QString because its upper-casing knows accented letters; a byte by byte conversion
// would leave the UTF-8 "ã" or "ç" of an amount in words unchanged.
std::string maiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

// A column the query does not have gives an empty text instead of an error, so queries with fewer
// columns can share LinhaDocumentoDaConsulta.
std::string textoCampo(db::DataSet& q, const char* campo) {
    db::Field* f = q.FindField(campo);
    return f ? f->asString() : std::string();
}

// The list of the print screen (the settlement list's current order and company).
TF_FaturamentoEntrada& lista() {
    // Refuses to go on without the list, unlike Empresa() and OrdemCompra(), which answer 0 in
    // that case.
    if (!F_FaturamentoEntrada) throw Refusal("A lista de Faturamento de Entrada não está aberta.");
    return *F_FaturamentoEntrada;
}

} // namespace

// The day has two digits and a date with serial 0 gives an empty text. In Spanish, 5 March 2024
// becomes "05 de Marzo de 2024".
std::string DataPorExtensoDocumento(db::DateTime Data, bool Espanhol) {
    if (Data.serial() == 0) return {};
    const QString dia = QStringLiteral("%1").arg(Data.day(), 2, 10, QLatin1Char('0'));
    return dia.toStdString() + " de " + nomeMes(Data.month(), Espanhol) + " de " + std::to_string(Data.year());
}

// Follows the same rule for a date with serial 0; 5 March 2024 in Spanish becomes "Marzo de 2024".
std::string MesAnoDocumento(db::DateTime Data, bool Espanhol) {
    if (Data.serial() == 0) return {};
    return nomeMes(Data.month(), Espanhol) + " de " + std::to_string(Data.year());
}

// Turns the current row of q into the texts of one document line and does not move the cursor, so
// the caller runs the loop. Columns read through textoCampo may be absent; the due date, value,
// issue date, title and head count are read directly and have to be in the query.
LinhaDocumento LinhaDocumentoDaConsulta(db::DataSet& q, bool Espanhol) {
    LinhaDocumento l;
    const db::DateTime venc = q["DATA_VENCIMENTO"].asDateTime();
    l.Valor = q["VALOR"].asFloat();
    l.Vencimento = DataPorExtensoDocumento(venc, Espanhol);
    // The wording around the day is Portuguese here whatever the language; linhas replaces the
    // whole sentence for a Spanish N.P.R.
    l.FraseDia = DiaExtenso(venc.day(), Espanhol) + " dia(s) do mes de " + MesAnoDocumento(venc, Espanhol);
    // Words derived from the number alone, without the currency of the note. For Spanish N.P.R.
    // and receipts linhas puts the database's words, which take the currency index into account,
    // in their place.
    l.Extenso = "(" + maiusculas(TExtenso().Valor(l.Valor)) + ")";
    l.Emissao = DataPorExtensoDocumento(q["DATA_EMISSAO_TITULO"].asDateTime(), Espanhol);
    l.Nome = textoCampo(q, "NOME");
    l.RgInscricao = textoCampo(q, "RG_INSCRICAO");
    l.UF = textoCampo(q, "UF");
    l.Cidade = textoCampo(q, "CIDADE");
    l.Endereco = textoCampo(q, "ENDERECO");
    l.CpfCnpj = textoCampo(q, "CPF_CNPJ");
    l.NotaEntrada = textoCampo(q, "NOTA_ENTRADA");
    // An empty key means the payment line has no payable title yet. B_ImprimeClick tests for
    // exactly that, so a null must not be formatted as a number here.
    l.Chave = q["SEQUENCIAL_TITULO_PAGAR"].isNull() ? "" : db::formatFloat(q["SEQUENCIAL_TITULO_PAGAR"].asFloat());
    l.Sifrao = textoCampo(q, "SIFRAO");
    l.Cabecas = db::formatFloat(q["CABECAS"].asFloat());
    return l;
}

// Copies the company data read for the promissory notes into the form the reports take. The logo
// keeps its default value when LogotipoEmpresa returns none.
EmpresaDocumento EmpresaDoDocumento(double Empresa) {
    DadosPromissoria d;
    LeEmpresaPromissoria(Empresa, d);
    EmpresaDocumento e;
    e.RazaoSocial = d.Empresa;
    e.UF = d.UF;
    e.Filial = d.Filial;
    e.Endereco = d.Endereco;
    e.Cidade = d.Cidade;
    e.CidadeUF = d.CidadeUF;
    e.Fone = d.Fone;
    e.Cgc = d.Cgc;
    e.InscricaoEstadual = d.InscricaoEstadual;
    if (auto logo = LogotipoEmpresa()) e.Logotipo = *logo;
    return e;
}

// Adds the contract and operation nature controls below those of the base form and gives the
// queries their text. Nothing is opened here: the queries need parameters that are known only once
// FormShow runs or a document is printed.
TF_RFaturamentoEntrada::TF_RFaturamentoEntrada(QWidget* Owner) : TCF_RFaturamentoEntrada(Owner) {
    setObjectName(QStringLiteral("F_RFaturamentoEntrada"));
    cbContrato = new ui::CheckBox(this, QStringLiteral("cbContrato"), QStringLiteral("Gerar N.P.R. com Contrato"));
    gbNatureza = new ui::GroupBox(this, QStringLiteral("gbNatureza"), QStringLiteral("Natureza de Operação"));
    auto* linha = new QHBoxLayout(gbNatureza);
    NumEdit3 = new ui::NumberEdit(gbNatureza, QStringLiteral("NumEdit3"));
    NumEdit3->setDecimals(0);
    SpeedButton1 = new ui::SpeedButton(gbNatureza, QStringLiteral("SpeedButton1"), QStringLiteral("..."),
                                       QStringLiteral("Pesquisa Natureza de Operação"));
    Label3 = new ui::Label(gbNatureza, QStringLiteral("Label3"));
    linha->addWidget(NumEdit3);
    linha->addWidget(SpeedButton1);
    linha->addWidget(Label3, 1);
    formLayout()->addWidget(cbContrato);
    formLayout()->addWidget(gbNatureza);
    formLayout()->addStretch(1);
    // Hidden until HabilitaBotao shows it for the N.P.R., and then only if the company's model
    // allows a contract.
    cbContrato->setVisible(false);
    SpeedButton1->OnClick = ui::handler(this, &TF_RFaturamentoEntrada::SpeedButton1Click);
    NumEdit3->OnExit = ui::handler(this, &TF_RFaturamentoEntrada::NumEdit3Exit);
    // F3 in the code field opens the same lookup as the button.
    NumEdit3->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton1Click(SpeedButton1);
    };

    // Returns the settlement's payment lines in situation 'C', highest id first; the running total
    // of the receipts and the title used for the second N.P.R. model follow this order. The head
    // count comes from the species items of the line's note, failing that from the notes linked
    // through acerto_nota_fiscal, failing that 0. Its wording is the amount-in-words function with
    // the currency words cut out.
    Q_AcertoFormaPagamento.setName("Q_AcertoFormaPagamento");
    // With pais '5860' the entity's document number is printed as stored. Otherwise the property's
    // CNPJ comes first, and without one the entity's number is reduced to digits and formatted by
    // length: up to 11 digits it is padded with zeros and punctuated as a CPF, so 1234567890
    // becomes 012.345.678-90; longer numbers go to formata_cnpj.
    Q_AcertoFormaPagamento.SQL().setText(
        "select /*PRG# 3416*/ afp.id_acerto_forma_pagamento as \"ID_ACERTO_FORMA_PAGAMENTO\", afp.id_acerto,\n"
        "       afp.data as \"DATA_VENCIMENTO\", to_char(afp.data, 'DD/MM/YYYY') as \"DATA\",\n"
        "       to_char(afp.data, 'DD') as \"Dia\", afp.valor as \"VALOR\",\n"
        "       afp.sequencial_titulo_pagar as \"SEQUENCIAL_TITULO_PAGAR\", e.nome as \"NOME\",\n"
        "       pr.rg_inscricao as \"RG_INSCRICAO\", pr.uf as \"UF\", pr.cidade as \"CIDADE\", pr.descricao as \"ENDERECO\",\n"
        "       case when :pais::varchar = '5860' then e.cpf_cnpj\n"
        "            else coalesce(nullif(pr.cnpj_propriedade, ''),\n"
        "                 case when length(regexp_replace(e.cpf_cnpj, '\\D', '', 'g')) <= 11 then\n"
        "                        substr(lpad(regexp_replace(e.cpf_cnpj, '\\D', '', 'g'), 11, '0'), 1, 3) || '.' ||\n"
        "                        substr(lpad(regexp_replace(e.cpf_cnpj, '\\D', '', 'g'), 11, '0'), 4, 3) || '.' ||\n"
        "                        substr(lpad(regexp_replace(e.cpf_cnpj, '\\D', '', 'g'), 11, '0'), 7, 3) || '-' ||\n"
        "                        substr(lpad(regexp_replace(e.cpf_cnpj, '\\D', '', 'g'), 11, '0'), 10, 2)\n"
        "                      else orbek.formata_cnpj(regexp_replace(e.cpf_cnpj, '\\D', '', 'g')) end) end as \"CPF_CNPJ\",\n"
        "       n.sequencial_nota_entrada as \"SEQUENCIAL_NOTA_ENTRADA\", n.nota_entrada as \"NOTA_ENTRADA\",\n"
        "       coalesce(t.data_emissao, n.data_emissao) as \"DATA_EMISSAO_TITULO\",\n"
        "       n.total_produtos as \"VALOR NOTA ENTRADA\", n.data_emissao as \"EMISSAO NOTA ENTRADA\",\n"
        "       cab.cabecas as \"CABECAS\",\n"
        "       lower(trim(replace(replace(orbek.extenso(cab.cabecas), 'reais', ''), 'real', ''))) as \"CABECAS_EXTENSO\",\n"
        "       a.valor_liquido as \"VALOR_LIQUIDO\",\n"
        "       orbek.extenso_espanhol(afp.valor, n.codigo_indice) as \"VALOR_TOTAL_EXTENSO\",\n"
        "       i.cifra as \"SIFRAO\", par.observacao_npr as \"OBSERVACAO_NPR\"\n" +
        std::string(kLinhasNotaAcerto) +
        "  left join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = afp.sequencial_titulo_pagar\n"
        "  left join orbek_fin.indice i on i.codigo_indice = n.codigo_indice\n"
        "  left join orbek_pec.parametros par on par.codigo_empresa = n.codigo_empresa\n"
        "  cross join lateral (select coalesce(\n"
        "        (select sum(ie.quantidade) from orbek_pec.item_especie_nota ie\n"
        "          where ie.sequencial_nota_entrada = n.sequencial_nota_entrada),\n"
        "        (select sum(ie.quantidade) from orbek_pec.item_especie_nota ie\n"
        "           join orbek_pec.acerto_nota_fiscal anf on anf.sequencial_nota_entrada = ie.sequencial_nota_entrada\n"
        "          where anf.id_acerto = a.id_acerto), 0) as cabecas) cab\n"
        " where afp.id_acerto = :id_acerto::double precision and afp.situacao_pagamento = 'C'\n"
        " order by afp.id_acerto_forma_pagamento desc");

    // Reads one payable title with its company, supplier and bank data. The contract columns go
    // further: they list and add up the titles of the same note, not just the requested one, and
    // stay null when the title has no note.
    Q_Recibo.setName("Q_Recibo");
    // The coalesce around the joined address parts matters because in SQL one null part would make
    // the whole text null. In the list of due dates, translate swaps comma and point, so 1234.5,
    // first formatted as 1,234.50, is printed as 1.234,50.
    Q_Recibo.SQL().setText(
        "select /*PRG #8387*/ emp.razao_social as \"RAZAO_SOCIAL_EMPRESA\", emp.uf as \"UF_EMPRESA\",\n"
        "       trim(coalesce(emp.endereco, '') || ' ' || coalesce(emp.numero, '')) as \"FILIAL_EMPRESA\",\n"
        "       coalesce(emp.municipio, '') || '-' || coalesce(emp.cep, '') as \"ENDERECO_EMPRESA\",\n"
        "       emp.municipio as \"CIDADE_EMPRESA\", coalesce(emp.municipio, '') || ' - ' || coalesce(emp.uf, '') as \"CIDADE_UF_EMPRESA\",\n"
        "       emp.telefone as \"FONE_EMPRESA\", emp.cgc as \"CGC_EMPRESA\", emp.inscricao_estadual as \"INSCRICAO_ESTADUAL_EMPRESA\",\n"
        "       t.data_emissao as \"DATA_EMISSAO\", t.data_vencimento as \"DATA_VENCIMENTO\", t.valor as \"VALOR\",\n"
        "       orbek.extenso(t.valor, coalesce(t.codigo_indice, 1)) as \"VALOR_EXTENSO\",\n"
        "       f.razao_social as \"RAZAO_SOCIAL_FORNECEDOR\",\n"
        "       case when length(regexp_replace(f.cgc, '\\D', '', 'g')) <= 11 then f.cgc\n"
        "            else orbek.formata_cnpj(regexp_replace(f.cgc, '\\D', '', 'g')) end as \"CPF_CNPJ\",\n"
        "       pr.rg_inscricao as \"RG_INSCRICAO\",\n"
        "       trim(coalesce(f.endereco, '') || ' ' || coalesce(f.numero, '')) as \"ENDERECO_FORNECEDOR\",\n"
        "       coalesce(nullif(trim(b.nome_banco), ''), 'NÃO INFORMADO') as \"BANCO\",\n"
        "       coalesce(nullif(trim(f.codigo_agencia::varchar), ''), 'NÃO INFORMADO') as \"CODIGO_AGENCIA\",\n"
        "       coalesce(nullif(trim(f.conta_corrente_fornecedor::varchar), ''), 'NÃO INFORMADO') as \"CONTA_CORRENTE_FORNECEDOR\",\n"
        "       par.observacao_npr as \"OBSERVACAO_NPR\",\n"
        "       (select string_agg(to_char(v.data_vencimento, 'DD/MON/YYYY') || ' - ' ||\n"
        "                          translate(to_char(v.valor, 'FM999,999,999,990.00'), ',.', '.,'), ' / '\n"
        "                          order by v.data_vencimento, v.sequencial_titulo_pagar)\n"
        "          from orbek_fin.titulo_pagar v where v.sequencial_nota_entrada = t.sequencial_nota_entrada) as \"VENCIMENTO_CONTRATO\",\n"
        "       (select sum(v.valor) from orbek_fin.titulo_pagar v\n"
        "         where v.sequencial_nota_entrada = t.sequencial_nota_entrada) as \"VALOR_VENCIMENTOS\",\n"
        "       orbek.extenso((select sum(v.valor) from orbek_fin.titulo_pagar v\n"
        "                       where v.sequencial_nota_entrada = t.sequencial_nota_entrada)) as \"VALOR_CONTRATO_EXTENSO\"\n"
        "  from orbek_fin.titulo_pagar t\n"
        "  join orbek_fis.empresa emp on emp.codigo_empresa = t.codigo_empresa\n"
        "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor\n"
        "  left join orbek_fin.banco b on b.codigo_banco = f.codigo_banco\n"
        "  left join orbek_mat.nota_entrada n on n.sequencial_nota_entrada = t.sequencial_nota_entrada\n"
        "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = n.id_propriedade_rural\n"
        "  left join orbek_pec.parametros par on par.codigo_empresa = t.codigo_empresa\n"
        " where t.sequencial_titulo_pagar = :titulo::double precision");

    // Settings of the list's company. The rpad makes descricao_funrural exactly 8 characters long:
    // longer texts are cut and a missing one becomes eight blanks.
    Q_Parametros.setName("Q_Parametros");
    Q_Parametros.SQL().setText(
        "select /*PRG# 3416*/ imprime_pauta_nota, natureza_dentro_estado, natureza_fora_estado, natureza_transf_fora_uf,\n"
        "       utiliza_aliquota_desconto, rpad(upper(coalesce(descricao_funrural, '')), 8) as descricao_funrural,\n"
        "       destaca_funrural_nota, funrural_pessoa_fisica, imprime_data_entrada_nota, data_entrada_inferior_saida,\n"
        "       sequencial_grupo_icms, observacao_adicional, modelo_npr\n"
        "  from orbek_pec.parametros where codigo_empresa = :empresa::double precision");
    Q_ParametroVendas.setName("Q_ParametroVendas");
    Q_ParametroVendas.SQL().setText(
        "select /*PRG# 3336*/ * from orbek_ven.parametros where codigo_empresa = :empresa::double precision");
    // Counts the settlement's payment lines in whatever situation, while Q_AcertoFormaPagamento
    // returns only those in situation 'C'; the two numbers can therefore differ.
    Q_ContaFormaPagamento.setName("Q_ContaFormaPagamento");
    Q_ContaFormaPagamento.SQL().setText(
        "select /*PRG# 3416*/ count(*) as quantidade from orbek_pec.acerto_forma_pagamento\n"
        " where id_acerto = :id_acerto::double precision");
    // The max reduces an order with several species groups to one name, the last in sort order.
    // Being an aggregate without grouping, it returns one row even when the order has no items,
    // with a null name.
    Q_GrupoEspecieOC.setName("Q_GrupoEspecieOC");
    Q_GrupoEspecieOC.SQL().setText(
        "select /*PRG# 3416*/ max(g.descricao) as grupo_especie\n"
        "  from orbek_pec.item_ordem_compra_gado i\n"
        "  join orbek_pec.especie_gado eg on eg.id_especie_gado = i.id_especie_gado\n"
        "  join orbek_pec.grupo_especie g on g.id_grupo_especie = eg.id_grupo_especie\n"
        " where i.id_ordem_compra_gado = :ordem::double precision");
    Q_UFEmpresa.setName("Q_UFEmpresa");
    Q_UFEmpresa.SQL().setText(
        "select /*PRG# 3416*/ uf from orbek_fis.empresa where codigo_empresa = :empresa::double precision");
    // The note with the property and the owner it belongs to. Both are taken from the note and its
    // supplier first and only then from the settlement or its purchase order. UF_PR feeds the
    // choice of the operation nature, and the two ids feed Concatena_NFP.
    Q_Impressao_Nota.setName("Q_Impressao_Nota");
    Q_Impressao_Nota.SQL().setText(
        "select /*PRG# 3416*/ n.sequencial_nota_entrada, n.codigo_empresa, n.nota_entrada, n.valor_total,\n"
        "       coalesce(n.id_propriedade_rural, a.id_propriedade_rural) as id_propriedade_rural,\n"
        "       coalesce(f.id_entidade, o.id_entidade_proprietario) as id_entidade, pr.uf as uf_pr, a.id_acerto\n"
        "  from orbek_mat.nota_entrada n\n"
        "  left join orbek_pec.acerto a on a.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
        "  left join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado\n"
        "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor\n"
        "  left join orbek_pec.propriedade_rural pr\n"
        "    on pr.id_propriedade_rural = coalesce(n.id_propriedade_rural, a.id_propriedade_rural)\n"
        " where n.sequencial_nota_entrada = :nota::double precision");
}

TF_RFaturamentoEntrada::~TF_RFaturamentoEntrada() = default;

// Company chosen in the list, which may differ from EmpresaAtual(); 0 when the list is closed.
double TF_RFaturamentoEntrada::Empresa() const { return F_FaturamentoEntrada ? F_FaturamentoEntrada->EmpresaEscolhida() : 0; }

// Purchase order of the list's current row, or 0 when there is no row to read. The field name is
// the column title of the list's query, so renaming that column breaks this lookup.
double TF_RFaturamentoEntrada::OrdemCompra() const {
    if (!F_FaturamentoEntrada || !F_FaturamentoEntrada->MainTable.Active() || F_FaturamentoEntrada->MainTable.IsEmpty())
        return 0;
    return F_FaturamentoEntrada->MainTable.FieldByName("Número Ordem Compra").asFloat();
}

// Settlement open in the record screen, or 0 when there is none; the queries that use it are then
// opened for id 0.
double TF_RFaturamentoEntrada::IdAcerto() const {
    if (!F_FaturamentoDetalhe || !F_FaturamentoDetalhe->Q_Acerto.Active() || F_FaturamentoDetalhe->Q_Acerto.IsEmpty())
        return 0;
    return F_FaturamentoDetalhe->Q_Acerto.FieldByName("ID_ACERTO").asFloat();
}

// Reads the ICMS group from Q_Parametros, so that query has to be opened for the company first;
// closed or empty it counts as group 0. An empty message means there is nothing to warn about.
// FormShow passes false, so the warning does not keep the screen from opening, while printing
// passes true and stops there.
void TF_RFaturamentoEntrada::verificaGrupoIcms(bool Aborta) {
    const double grupo = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                             ? Q_Parametros["SEQUENCIAL_GRUPO_ICMS"].asFloat()
                             : 0;
    const std::string aviso = AvisoGrupoIcms(Empresa(), grupo);
    if (aviso.empty()) return;
    ui::warning(u(aviso), QStringLiteral("Atenção"));
    if (Aborta) Abort();
}

// The order of the steps matters: both underlying screens are checked first, the parameters are
// opened before the ICMS check that reads them, and the settlement is activated before its id and
// note are used. The operation nature comes last because it needs the states of the company and of
// the property.
void TF_RFaturamentoEntrada::FormShow(QObject* Sender) {
    TCF_RFaturamentoEntrada::FormShow(Sender);
    // Called only for its refusal when the list is closed; the result is not needed here.
    lista();
    if (!F_FaturamentoDetalhe) throw Refusal("O registro do Acerto não está aberto.");
    const db::Value pais = LeConfiguracao("codigo_pais_empresa");
    // The code is compared as formatted text, and a missing setting leaves the screen in
    // Portuguese. linhas hands the same "5860" to its query, so the two places have to stay equal.
    espanhol_ = !pais.isNullOrEmpty() && db::formatFloat(pais.toDouble()) == "5860";
    // The N.P.R. model and the electronic invoice settings are read for EmpresaAtual(), while the
    // queries opened further down use the company chosen in the list.
    const double atual = EmpresaAtual().toDouble();
    v_utiliza_npr_contrato = BuscaCampo("orbek_pec.parametros", "modelo_npr", "codigo_empresa", "",
                                        db::Value(atual)).toDouble() == 1;
    {
        db::Query v;
        v.SQL().setText("select utiliza_nfe, identificacao_ambiente_nfe from orbek_ven.parametros"
                        " where codigo_empresa = :empresa::double precision");
        v.ParamByName("empresa").setAsFloat(atual);
        v.Open();
        utiliza_nfe = v.IsEmpty() ? 0 : v["UTILIZA_NFE"].asFloat();
        tipo_ambiente = v.IsEmpty() ? 0 : v["IDENTIFICACAO_AMBIENTE_NFE"].asFloat();
    }
    // Closes before setting the parameter, so that showing the screen again reads the rows of the
    // company now chosen in the list.
    const auto abreDaEmpresa = [this](db::Query& q) {
        q.Close();
        q.ParamByName("empresa").setAsFloat(Empresa());
        q.Open();
    };
    abreDaEmpresa(Q_Parametros);
    verificaGrupoIcms(false);
    abreDaEmpresa(Q_ParametroVendas);
    valor = 0;
    // Has to come before IdAcerto() and the note number below, since both are read from Q_Acerto.
    F_FaturamentoDetalhe->AtivaQueryAcerto();
    const double acerto = IdAcerto();
    Q_Impressao_Nota.Close();
    Q_Impressao_Nota.ParamByName("nota").setAsFloat(
        F_FaturamentoDetalhe->Q_Acerto.Active() && !F_FaturamentoDetalhe->Q_Acerto.IsEmpty()
            ? F_FaturamentoDetalhe->Q_Acerto.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat()
            : 0);
    Q_Impressao_Nota.Open();
    Q_ContaFormaPagamento.Close();
    Q_ContaFormaPagamento.ParamByName("id_acerto").setAsFloat(acerto);
    Q_ContaFormaPagamento.Open();
    AbreTipoEntidade();
    gbEmitente->setVisible(false);
    abreDaEmpresa(Q_UFEmpresa);

    // The operation nature of the note.
    const db::Field* transf = lista().MainTable.FindField("COMPRA_TRANSFERENCIA");
    // A list without this column counts as an ordinary purchase, not as a transfer.
    const bool transferencia = transf && transf->asFloat() == 1;
    db::Value natureza;
    if (!Q_Parametros.IsEmpty()) {
        if (!transferencia) {
            const std::string ufEmpresa = Q_UFEmpresa.IsEmpty() ? "" : Q_UFEmpresa["UF"].asString();
            const std::string ufPropriedade = Q_Impressao_Nota.IsEmpty() ? "" : Q_Impressao_Nota["UF_PR"].asString();
            // The states are compared as text: a company in MT buying from a property in SP gets
            // the out-of-state nature, and one buying in MT gets the in-state nature. A state
            // missing on one side only also counts as out of state.
            natureza = Q_Parametros[ufEmpresa != ufPropriedade ? "NATUREZA_FORA_ESTADO" : "NATUREZA_DENTRO_ESTADO"].value();
        } else if (!Q_Parametros["NATUREZA_TRANSF_FORA_UF"].isNull()) {
            natureza = Q_Parametros["NATUREZA_TRANSF_FORA_UF"].value();
        }
    }
    // Only a transfer without a configured nature is announced; an ordinary purchase without one
    // just leaves the field empty.
    if (transferencia && natureza.isNull())
        ui::information(u("Atenção! Parametrizar a natureza operação de transferência!"));
    NumEdit3->setValue(natureza.isNull() ? std::nullopt : std::optional<double>(natureza.toDouble()));
    // Setting the value from code is not leaving the field, so the exit handler is called by hand
    // to bring the name beside the code up to date.
    NumEdit3Exit(NumEdit3);
    RadioButton1->setChecked(true);
    // Called directly so that the options match the selection even if the button was already
    // checked, in which case Qt signals no change. It also shows the issuer group again, hidden
    // earlier in this method.
    HabilitaBotao(RadioButton1);
}

// Shows the options that belong to the chosen document: the issuer for promissory notes, the
// contract box for the N.P.R. and neither for receipts. Another sender changes nothing.
void TF_RFaturamentoEntrada::HabilitaBotao(QObject* Sender) {
    if (Sender == RadioButton1) {
        gbEmitente->setVisible(true);
        cbContrato->setVisible(false);
        EmitenteDefault();
    } else if (Sender == RadioButton2) {
        // The mark is cleared on every choice of the N.P.R., so a contract is printed only if it
        // is asked for again. The other branches just hide the box, which is enough because its
        // state is read for the N.P.R. alone.
        cbContrato->setChecked(false);
        cbContrato->setVisible(v_utiliza_npr_contrato);
        gbEmitente->setVisible(false);
    } else if (Sender == RadioButton3) {
        gbEmitente->setVisible(false);
        cbContrato->setVisible(false);
    }
}

void TF_RFaturamentoEntrada::NumEdit3Exit(QObject*) {
    const double codigo = NumEdit3->asFloat();
    // An empty or zero code clears the name without a lookup, so the name of the previous code
    // does not stay on screen.
    if (codigo == 0) {
        Label3->setText({});
        return;
    }
    const db::Value nome = BuscaCampo("orbek_mat.natureza_operacao", "nome", "codigo_natureza_operacao", "",
                                      db::Value(db::formatFloat(codigo)));
    Label3->setText(u(nome.toString()));
}

// The search form is created on first use and kept for later ones. When nothing is chosen, the
// code and the name stay as they were; otherwise the exit handler refreshes the name.
void TF_RFaturamentoEntrada::SpeedButton1Click(QObject*) {
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(
        "select codigo_natureza_operacao as \"Código\", nome as \"Nome\" from orbek_mat.natureza_operacao"
        " /* Clausula WHERE */ /* Clausula ORDER BY */",
        1, 2, 3, pgWordSearch);
    if (v.isNullOrEmpty()) return;
    NumEdit3->setValue(v.toDouble());
    NumEdit3Exit(NumEdit3);
}

// Adds the screen's language to the free function. The orbek:: prefix is needed because this
// member hides the function of the same name.
std::string TF_RFaturamentoEntrada::DiaExtenso(int Dia) const { return orbek::DiaExtenso(Dia, espanhol_); }

double TF_RFaturamentoEntrada::Truncar(double Valor) { return TruncaDuasCasas(Valor); }

// Lists the producer invoice numbers of a purchase order as ranges, for the property and owner of
// the current note.
std::string TF_RFaturamentoEntrada::Concatena_NFP(double OC) {
    db::Query q;
    // With "is not distinct from" a null parameter matches a null column, which a plain "=" would
    // not do. Without an open note both parameters are null, so only invoices with neither
    // property nor owner are found. The numbers come out in ascending order before they go to
    // FaixasNumeros.
    q.SQL().setText(
        "select numero_nota_fiscal_produtor from orbek_pec.nota_fiscal_produtor\n"
        " where id_ordem_compra_gado = :oc::double precision\n"
        "   and id_propriedade_rural is not distinct from :propriedade::double precision\n"
        "   and id_entidade is not distinct from :entidade::double precision\n"
        " order by numero_nota_fiscal_produtor");
    q.ParamByName("oc").setAsFloat(OC);
    const bool nota = Q_Impressao_Nota.Active() && !Q_Impressao_Nota.IsEmpty();
    q.ParamByName("propriedade").setValue(nota ? Q_Impressao_Nota["ID_PROPRIEDADE_RURAL"].value() : db::Value());
    q.ParamByName("entidade").setValue(nota ? Q_Impressao_Nota["ID_ENTIDADE"].value() : db::Value());
    q.Open();
    std::vector<long long> numeros;
    for (q.First(); !q.Eof(); q.Next())
        if (!q["NUMERO_NOTA_FISCAL_PRODUTOR"].isNull())
            numeros.push_back(static_cast<long long>(q["NUMERO_NOTA_FISCAL_PRODUTOR"].asFloat()));
    return FaixasNumeros(numeros);
}

// The company parameter decides alone when it is 1. Otherwise the setting of the rancher who owns
// the settlement's purchase order counts, and when no rancher is found the parameter's own value
// is returned.
double TF_RFaturamentoEntrada::VerificaDestacaFunrural() {
    const double parametro = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                 ? Q_Parametros["DESTACA_FUNRURAL_NOTA"].asFloat()
                                 : 0;
    if (parametro == 1) return parametro;
    db::Query q;
    q.SQL().setText("select /*PRG#3321*/ coalesce(p.destaca_funrural, 0) as destaca from orbek_pec.pecuarista p\n"
                    "  join orbek_pec.acerto a on a.id_acerto = :acerto::double precision\n"
                    "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado\n"
                    " where p.id_entidade = o.id_entidade_proprietario");
    q.ParamByName("acerto").setAsFloat(IdAcerto());
    q.Open();
    return q.IsEmpty() ? parametro : q["DESTACA"].asFloat();
}

// The printing routine is chosen by a configured name, trimmed before use. Only a failure to load
// it becomes a message here; other errors go on to the caller.
void TF_RFaturamentoEntrada::ImprimeNota(double nf) {
    const db::Value nome = LeConfiguracao("imprime_nota_entrada_gado");
    try {
        ExecutaRotinaImpressaoNota(QString::fromStdString(nome.toString()).trimmed().toStdString(), this, nf);
    } catch (const ErroCarregandoDll&) {
        ui::error(u("Não foi possível executar a impressão da(s) nota(s)!"));
    }
}

// Unlike Empresa(), which gives only the code, this returns the data printed on the document. In
// Spanish mode a company found as a branch in orbek_fis.filial is replaced by its head company;
// one not found there keeps its own code.
EmpresaDocumento TF_RFaturamentoEntrada::empresa() {
    double codigo = Empresa();
    if (espanhol_) {
        // A branch prints its head company.
        const db::Value matriz = BuscaCampo("orbek_fis.filial", "codigo_empresa", "codigo_empresa_filial", "",
                                            db::Value(db::formatFloat(codigo)));
        if (!matriz.isNullOrEmpty()) codigo = matriz.toDouble();
    }
    return EmpresaDoDocumento(codigo);
}

// Reads the settlement's payment lines again and completes their texts for the chosen document, so
// the result depends on the radio buttons as well as on Recibo. The query stays open afterwards
// because B_ImprimeClick still reads CABECAS_EXTENSO from it.
std::vector<LinhaDocumento> TF_RFaturamentoEntrada::linhas(bool Recibo) {
    Q_AcertoFormaPagamento.Close();
    Q_AcertoFormaPagamento.ParamByName("id_acerto").setAsFloat(IdAcerto());
    Q_AcertoFormaPagamento.ParamByName("pais").setAsString(espanhol_ ? "5860" : "");
    Q_AcertoFormaPagamento.Open();
    // Member used as the running total of the receipts; without this reset a second print would
    // add to the sum of the first.
    valor = 0;
    const int quantidade = Q_ContaFormaPagamento.Active() && !Q_ContaFormaPagamento.IsEmpty()
                               ? Q_ContaFormaPagamento["QUANTIDADE"].asInteger()
                               : 0;
    const std::string tipo = TipoNotaRecibo(utiliza_nfe, tipo_ambiente);
    std::vector<LinhaDocumento> r;
    db::Query& q = Q_AcertoFormaPagamento;
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaDocumento l = LinhaDocumentoDaConsulta(q, espanhol_);
        const db::DateTime venc = q["DATA_VENCIMENTO"].asDateTime();
        if (espanhol_ && RadioButton2->isChecked())
            l.FraseDia = DiaExtenso(venc.day()) + " dia(s) del mes de " + MesAnoDocumento(venc, true);
        // Promissory notes keep the words from LinhaDocumentoDaConsulta; the other two documents
        // take the Spanish words computed with the currency of the note.
        if (espanhol_ && !RadioButton1->isChecked())
            l.Extenso = "(" + maiusculas(q["VALOR_TOTAL_EXTENSO"].asString()) + ")";
        // With 20 head and the words "vinte" this gives "20 (vinte) ", including the blank at the
        // end.
        l.CabecasExtensoNpr = l.Cabecas + " (" + q["CABECAS_EXTENSO"].asString() + ") ";
        if (Recibo) {
            // Added before the call, so the sum includes the current line: for lines of 1000 and
            // 500, ParcelaDoRecibo receives 1000 and then 1500. The order of the query therefore
            // affects the text of the receipts.
            valor += l.Valor;
            const ParcelaRecibo p = ParcelaDoRecibo(quantidade, q["VALOR_LIQUIDO"].asFloat(),
                                                    q["VALOR NOTA ENTRADA"].asFloat(), valor);
            const std::string emissaoNota = q["EMISSAO NOTA ENTRADA"].isNull()
                                                ? std::string()
                                                : q["EMISSAO NOTA ENTRADA"].asDateTime().date().toString();
            l.Descricao1 = DescricaoRecibo(p, tipo, l.NotaEntrada, emissaoNota, espanhol_, 1);
            l.Descricao2 = DescricaoRecibo(p, tipo, l.NotaEntrada, emissaoNota, espanhol_, 2);
        }
        r.push_back(std::move(l));
    }
    return r;
}

// Reads one title for the second N.P.R. model. A title that is not found, such as 0, gives a blank
// document instead of an error. The head count is not filled in here; B_ImprimeClick adds it from
// the payment lines.
ReciboDocumento TF_RFaturamentoEntrada::recibo(double Titulo) {
    Q_Recibo.Close();
    Q_Recibo.ParamByName("titulo").setAsFloat(Titulo);
    Q_Recibo.Open();
    ReciboDocumento r;
    if (Q_Recibo.IsEmpty()) return r;
    db::Query& q = Q_Recibo;
    r.RazaoSocialEmpresa = q["RAZAO_SOCIAL_EMPRESA"].asString();
    r.UFEmpresa = q["UF_EMPRESA"].asString();
    r.FilialEmpresa = q["FILIAL_EMPRESA"].asString();
    r.EnderecoEmpresa = q["ENDERECO_EMPRESA"].asString();
    r.CidadeEmpresa = q["CIDADE_EMPRESA"].asString();
    r.CidadeUFEmpresa = q["CIDADE_UF_EMPRESA"].asString();
    r.FoneEmpresa = q["FONE_EMPRESA"].asString();
    r.CgcEmpresa = q["CGC_EMPRESA"].asString();
    r.InscricaoEstadualEmpresa = q["INSCRICAO_ESTADUAL_EMPRESA"].asString();
    r.Emissao = DataPorExtensoDocumento(q["DATA_EMISSAO"].asDateTime(), false);
    const db::DateTime venc = q["DATA_VENCIMENTO"].asDateTime();
    // This document is written in Portuguese whatever espanhol_ says: the free DiaExtenso is
    // called without a language and the dates are passed false.
    r.VencimentoExtenso = orbek::DiaExtenso(venc.day()) + " dia(s) do mês de " + MesAnoDocumento(venc, false);
    r.Valor = q["VALOR"].asFloat();
    r.ValorExtenso = maiusculas(q["VALOR_EXTENSO"].asString());
    r.RazaoSocialFornecedor = q["RAZAO_SOCIAL_FORNECEDOR"].asString();
    r.CpfCnpj = q["CPF_CNPJ"].asString();
    r.RgInscricao = q["RG_INSCRICAO"].asString();
    r.EnderecoFornecedor = q["ENDERECO_FORNECEDOR"].asString();
    r.Banco = q["BANCO"].asString();
    r.Agencia = q["CODIGO_AGENCIA"].asString();
    r.Conta = q["CONTA_CORRENTE_FORNECEDOR"].asString();
    r.ObservacaoNpr = q["OBSERVACAO_NPR"].asString();
    r.VencimentoContrato = q["VENCIMENTO_CONTRATO"].asString();
    r.ValorVencimentos = q["VALOR_VENCIMENTOS"].asFloat();
    r.ValorContratoExtenso = q["VALOR_CONTRATO_EXTENSO"].asString();
    return r;
}

// Checks come first, then the confirmation, and the data is read only after both, so a refused or
// cancelled print leaves the running total and the queries of the lines untouched.
void TF_RFaturamentoEntrada::B_ImprimeClick(QObject* Sender) {
    verificaGrupoIcms(true);
    // The issuer is checked before anything is asked or read.
    EmitenteDocumento emitente;
    // Only promissory notes print an issuer; for the other documents it stays blank and is not
    // used.
    if (RadioButton1->isChecked()) emitente = EmitenteConferido();
    if (!ConfirmaSaida(Sender)) return;
    const EmpresaDocumento emp = empresa();
    Q_GrupoEspecieOC.Close();
    Q_GrupoEspecieOC.ParamByName("ordem").setAsFloat(OrdemCompra());
    Q_GrupoEspecieOC.Open();
    grupoEspecie_ = Q_GrupoEspecieOC.IsEmpty() ? "" : Q_GrupoEspecieOC["GRUPO_ESPECIE"].asString();
    // Only receipts need the instalment descriptions, so the running total is calculated for them
    // alone.
    const std::vector<LinhaDocumento> ls = linhas(RadioButton3->isChecked());
    std::shared_ptr<const report::Document> doc;
    if (RadioButton2->isChecked()) {
        // A model of 0, or no parameters at all, prints the standard rural notes; another value
        // selects the second model. Model 1 is also the value for which FormShow allows the
        // contract box.
        const double modelo = Q_Parametros.IsEmpty() ? 0 : Q_Parametros["MODELO_NPR"].asFloat();
        if (modelo != 0) {
            // The second model is headed by the title of the first payment line. No lines, or a
            // first line without a title, give title 0 and so a blank heading. The key was written
            // from the title's number, which is why it can be read back as one.
            const double titulo = ls.empty() || ls.front().Chave.empty() ? 0 : db::leadingNumber(ls.front().Chave).value();
            ReciboDocumento r = recibo(titulo);
            // The check is needed because front() on an empty list is undefined.
            if (!ls.empty()) {
                r.Cabecas = ls.front().Cabecas;
                r.CabecasExtenso = Q_AcertoFormaPagamento.IsEmpty() ? "" : Q_AcertoFormaPagamento["CABECAS_EXTENSO"].asString();
            }
            doc = PromissoriaRuralModelo2(r, ls, grupoEspecie_ + " para abate", cbContrato->isChecked(), emp.Logotipo);
        } else {
            doc = PromissoriasRuraisAcerto(emp, ls, grupoEspecie_ + " para abate conforme Nota(s) Fiscal(is)");
        }
    } else if (RadioButton3->isChecked()) {
        doc = RecibosAcerto(emp, ls, emp.Cidade + " ,");
    } else {
        // Also taken when no radio button is checked, since it is the last alternative.
        doc = PromissoriasAcerto(emp, ls, emitente, emp.Cidade + ", ", true);
    }
    Saida(Sender, doc);
}

} // namespace orbek
