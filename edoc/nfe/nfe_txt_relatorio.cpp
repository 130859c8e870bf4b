/*
 * Builds the conference print of the electronic notes whose ids stand under IN-list key 2, which
 * must be filled before the call. One master query brings a row per note with its texts already
 * formatted in SQL, and the small helpers place labels and fields that refer to its columns by
 * name. Items and duplicates are sub-reports over rows in memory: as the bands of a note are about
 * to print, callbacks reopen the two detail queries for that note and refill those rows. The
 * callbacks hold references to local queries, so the document is generated before the function
 * returns.
 */
#include "edoc/nfe/nfe_txt_relatorio.h"

#include "edoc/prints/conferencia_layout.h"
#include "platform/db/db.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/report.h"
#include "platform/ui/text.h"

#include <QFont>

#include <initializer_list>
#include <string>

namespace orbek {

namespace {

using conferencia::campo;
using conferencia::rotulo;
using ui::u;

// A tax id as people read it: 11 digits or fewer as a CPF, 12 to 14 as a CNPJ; other texts as
// their digits; null when there are none.
std::string documentoFormatado(const std::string& Expressao) {
    // Builds a scalar subquery that fits anywhere in a select list. Expressao is spliced in as
    // SQL, so callers pass column expressions, not values. The inner select strips the text to
    // digits once and the case then reads the result by name: 14 digits with dots and a slash go
    // to formata_cnpj, while 15 digits come back bare.
    return "(select case when length(x.d) between 1 and 11 then orbek.formata_cpf(x.d)"
           " when length(x.d) between 12 and 14 then orbek.formata_cnpj(x.d) else nullif(x.d, '') end"
           " from (select regexp_replace(coalesce(" + Expressao + ", ''), '[^0-9]', '', 'g') as d) x)";
}

// Street and number, then the neighbourhood: "RUA DO GADO, 55 - CENTRO".
std::string enderecoJunto(const std::string& Rua, const std::string& Numero, const std::string& Bairro) {
    // Blank parts become null and concat_ws skips nulls, so no stray separator is left: without a
    // number the result is "RUA DO GADO - CENTRO", and with all three blank it is null.
    return "nullif(concat_ws(' - ', nullif(concat_ws(', ', nullif(trim(" + Rua + "), ''), nullif(trim(" + Numero +
           "), '')), ''), nullif(trim(" + Bairro + "), '')), '')";
}

// City and state, then the postal code: "CUIABÁ - MT - CEP 78098-124".
std::string cidadeJunta(const std::string& Cidade, const std::string& Uf, const std::string& Cep) {
    // The code is reduced to digits first, so "78098-124" and "78098124" print alike.
    const std::string digitos = "regexp_replace(coalesce(" + Cep + ", ''), '[^0-9]', '', 'g')";
    // The postal code is added only when it has exactly 8 digits; otherwise the case gives null,
    // which concat_ws skips, and the line ends at "CUIABÁ - MT".
    return "nullif(concat_ws(' - ', nullif(trim(" + Cidade + "), ''), nullif(upper(trim(" + Uf + ")), ''), case when length(" +
           digitos + ") = 8 then 'CEP ' || substr(" + digitos + ", 1, 5) || '-' || substr(" + digitos + ", 6, 3) end), '')";
}

// Q_Relatorio: the electronic notes under IN-list key 2 that the notes' view lists, each once, with
// their source note (outgoing or entry), issuer, recipient and carrier; every text as printed.
std::string sqlRelatorio() {
    // Values of the electronic note come first, those of the source note fill the gaps. The two
    // lateral lookups take one row each, and the entry is sought only when no outgoing note was
    // found, so the joins to the source can't repeat a note. The lateral k works out type, number
    // and freight once for the columns above it: type 0 (entry) prints as 2, others as 1, and
    // number 1234 as "000.001.234". The control number is padded to 8 places, with greatest()
    // there because lpad would cut a longer id. The aliases are the field names the layout asks
    // for.
    return R"SQL(select v.id_nota_fiscal,
       case when k.tipo_documento = 0 then 2 else 1 end as tipo_nota,
       lpad(k.id_texto, greatest(8, length(k.id_texto)), '0') as numero_controle,
       case when k.numero between 0 and 999999999
            then substr(lpad(trunc(k.numero)::bigint::varchar, 9, '0'), 1, 3) || '.' || substr(lpad(trunc(k.numero)::bigint::varchar, 9, '0'), 4, 3)
                 || '.' || substr(lpad(trunc(k.numero)::bigint::varchar, 9, '0'), 7, 3)
            else trunc(k.numero)::bigint::varchar end as numero_nota,
       coalesce(nullif(trim(nf.serie), ''), nullif(trim(ns.serie), ''), nullif(trim(ne.serie), '')) as serie,
       trim(regexp_replace(coalesce(nf.chave_acesso, ''), '(.{4})', '\1 ', 'g')) as chave_acesso,
       nullif(trim(nf.natureza_operacao), '') as natureza_operacao,
       coalesce(nf.data_emissao, ns.data_emissao, ne.data_emissao)::date as data_emissao,
       coalesce(nf.data_saida_entrada, ns.data_saida, ne.data_entrada, nf.data_emissao, ns.data_emissao, ne.data_emissao)::date as data_saida_entrada,
       to_char(localtimestamp, 'HH24:MI') as hora_atual,
       case trunc(coalesce(cp.tipo_condicao, 0)) when 0 then 'PAGAMENTO A VISTA' when 1 then 'PAGAMENTO A PRAZO' else 'OUTROS' end as forma_pagamento,
       case k.modalidade_frete when 0 then 1 when 1 then 2 else k.modalidade_frete end as modalidade_frete,
       coalesce(nf.valor_total, ns.valor_total, ne.valor_total) as valor_total,
       e.razao_social as emitente,
       )SQL" + documentoFormatado("e.cgc") + R"SQL( as emitente_cnpj,
       nullif(trim(e.inscricao_estadual), '') as emitente_ie,
       )SQL" + enderecoJunto("e.endereco", "e.numero", "e.bairro") + R"SQL( as emitente_endereco,
       )SQL" + cidadeJunta("e.municipio", "e.uf", "e.cep") + R"SQL( as emitente_cidade,
       nullif(trim(e.telefone), '') as emitente_fone,
       coalesce(d.nome, c.nome_cliente, f.razao_social) as destinatario,
       )SQL" + documentoFormatado("coalesce(d.cpf_cnpj, c.cgc, f.cgc)") + R"SQL( as destinatario_cnpj,
       coalesce(nullif(trim(d.inscricao_estadual), ''), nullif(trim(c.inscricao_estadual), '')) as destinatario_ie,
       )SQL" + enderecoJunto("coalesce(d.endereco, c.endereco, f.endereco)", "coalesce(d.numero, c.numero)",
                             "coalesce(d.bairro, c.bairro, f.bairro)") + R"SQL( as destinatario_endereco,
       )SQL" + cidadeJunta("coalesce(d.cidade, c.cidade, f.cidade)", "coalesce(d.uf, c.uf, f.uf)", "coalesce(d.cep, c.cep, f.cep)") +
           R"SQL( as destinatario_cidade,
       coalesce(nullif(trim(d.telefone), ''), nullif(trim(c.telefone), '')) as destinatario_fone,
       coalesce(te.nome, tr.razao_social) as transportadora,
       )SQL" + documentoFormatado("coalesce(te.cpf_cnpj, tr.cgc)") + R"SQL( as transportadora_cnpj,
       )SQL" + enderecoJunto("coalesce(te.endereco, tr.endereco)", "te.numero", "te.bairro") + R"SQL( as transportadora_endereco,
       )SQL" + cidadeJunta("coalesce(te.cidade, tr.cidade)", "coalesce(te.uf, tr.uf)", "te.cep") + R"SQL( as transportadora_cidade,
       coalesce(nullif(trim(nf.placa_veiculo), ''), nullif(trim(ns.placa_veiculo), ''), nullif(trim(ro.placa_veiculo), '')) as placa_veiculo,
       coalesce(nullif(trim(nf.uf_veiculo), ''), nullif(trim(ns.uf_placa), '')) as uf_veiculo,
       coalesce(nullif(trim(nf.informacoes_complementares), ''), nullif(trim(ns.observacoes_adicionais), ''),
                nullif(trim(ne.observacoes_adicionais), '')) as informacoes_complementares,
       tt.base_icms, tt.valor_icms, tt.base_icms_st, tt.valor_icms_st, tt.total_produtos, tt.valor_frete,
       tt.valor_seguro, tt.valor_desconto, tt.valor_outros, tt.valor_ipi
  from orbek_nfe.vw_nfe2 v
  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = v.id_nota_fiscal
  left join lateral (select s.* from orbek_mat.nota_saida s where s.id_nota_fiscal = v.id_nota_fiscal
                      order by s.sequencial_nota_saida limit 1) ns on true
  left join lateral (select n.* from orbek_mat.nota_entrada n where n.id_nota_fiscal = v.id_nota_fiscal
                        and ns.sequencial_nota_saida is null
                      order by n.sequencial_nota_entrada limit 1) ne on true
  left join orbek_ven.pedido pd on pd.sequencial_pedido = ns.sequencial_pedido
  left join orbek_ven.romaneio ro on ro.sequencial_romaneio = ns.sequencial_romaneio
  left join orbek_ven.condicao_pagamento cp
         on cp.sequencial_condicao_pagamento = coalesce(pd.sequencial_condicao_pagamento, ns.sequencial_condicao_pagamento,
                                                        ne.sequencial_condicao_pagamento)
  left join orbek_fis.empresa e on e.codigo_empresa = coalesce(nf.codigo_empresa, ns.codigo_empresa, ne.codigo_empresa)
  left join orbek_fin.cliente c on c.codigo_cliente = ns.codigo_cliente
  left join orbek_mat.fornecedor f on f.codigo_fornecedor = ne.codigo_fornecedor
  left join orbek_ven.entidade d on d.id_entidade = coalesce(nf.id_entidade_dest, c.id_entidade, f.id_entidade)
  left join orbek_ven.transportadora tr on tr.sequencial_transportadora = ns.sequencial_transportadora
  left join orbek_ven.entidade te on te.id_entidade = coalesce(nf.id_entidade_transportadora, tr.id_entidade)
  cross join lateral (select case when coalesce(nf.tipo_documento, case when ne.sequencial_nota_entrada is not null then 'E' end) = 'E'
                                  then 0 else 1 end as tipo_documento,
                             coalesce(nf.modalidade_frete, case coalesce(ns.tipo_frete, ne.tipo_frete) when 'C' then 0 when 'F' then 1 end)
                               as modalidade_frete,
                             trunc(v.id_nota_fiscal)::bigint::varchar as id_texto,
                             coalesce(nf.numero_documento, ns.nota_saida, ne.nota_entrada) as numero) k
  )SQL" + conferencia::sqlTotaisImpostosNota("v.id_nota_fiscal") + R"SQL(
 where v.id_nota_fiscal in (select c2.numero from orbek.clausula_in c2 where c2.chave = 2)
 order by k.numero, v.id_nota_fiscal)SQL";
}

// Q_RelatorioItens: the note's items, the unit value as a number.
constexpr const char* kSqlRelatorioItens = R"SQL(select trunc(i.numero_item)::bigint as numero_item, i.codigo_produto,
       coalesce(nullif(trim(p.descricao), ''), i.codigo_produto) as descricao, i.cfop, i.tag_icms as cst, i.unidade,
       i.quantidade, i.valor_unitario::numeric as valor_unitario, i.total_item
  from orbek_nfe.vw_item_nfe2 i
  left join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto
 where i.id_nota_fiscal = :NOTA::double precision
 order by i.numero_item, i.id_item_nota)SQL";

// Q_RelatorioFatura: the note's duplicates, the due date as a date.
constexpr const char* kSqlRelatorioFatura = R"SQL(select f.numero_duplicata, f.data_vencimento::date as dvenc, f.valor_duplicata
  from orbek_nfe.vw_fatura2 f
 where f.id_nota_fiscal = :NOTA::double precision
 order by f.data_vencimento, f.numero_duplicata, f.sequencial_titulo_receber)SQL";

constexpr const char* kMoeda = "#,##0.00";
// Four decimals serve the unit value as well as the quantity: a price of 0.0375 would lose its
// last digits under kMoeda.
constexpr const char* kQuantidade = "#,##0.0000";
constexpr const char* kData = "dd/mm/yyyy";

// Meant for control and column names, which are plain ASCII. An accented UTF-8 caption would come
// out garbled here, each of its bytes turned into a character.
QString nome(const char* Nome) { return QString::fromLatin1(Nome); }

// A bold section title across the band.
void secao(report::Band& b, const char* Nome, double y, const char* Titulo) {
    // The title is 190 wide, where the rightmost fields of the bands end too, so its bottom border
    // draws a rule across the whole layout.
    auto& l = rotulo(b, nome(Nome), 0, y, 190, u(Titulo), true);
    l.frame.bottom = true;
}

// A field with a format, aligned right. A heading above it needs its own right alignment to line
// up, as the callers do with the labels they get back.
report::DataField& numero(report::Band& b, const char* Campo, double x, double y, double w, const char* Formato) {
    auto& f = campo(b, nome(Campo), x, y, w, QString::fromLatin1(Formato));
    f.align = report::HAlign::Right;
    return f;
}

// A bold label and, right after it, the field it names.
struct RotuloCampo {
    const char* nome;
    const char* texto;
    // Place and width of the label; the field has no position of its own.
    double x, y, w;
    const char* campo;
    double wCampo;
    // Left null, the field prints its value without a format.
    const char* formato = nullptr;
};
void rotulos(report::Band& b, std::initializer_list<RotuloCampo> Itens) {
    for (const RotuloCampo& r : Itens) {
        rotulo(b, nome(r.nome), r.x, r.y, r.w, u(r.texto), true);
        // The field starts where its label ends: "Série" at 44 with width 12 puts SERIE at 56, and
        // its width of 10 ends at 66, short of "Tipo" at 68. A longer caption needs a larger w,
        // which also moves the field.
        campo(b, nome(r.campo), r.x + r.w, r.y, r.wCampo, r.formato ? QString::fromLatin1(r.formato) : QString());
    }
}

// A party's block under its section title: name, joined address lines at the left; tax id, state
// registration and phone at the right (fields Campo, Campo_ENDERECO, Campo_CIDADE, Campo_CNPJ,
// Campo_IE, Campo_FONE).
void parte(report::Band& b, const char* Campo, const char* Secao, double y, const char* RotuloDocumento) {
    const QString c = nome(Campo);
    // The joined name is a temporary that lives until the call returns, long enough because secao
    // makes its own QString of it.
    secao(b, ("lblSecao" + std::string(Campo)).c_str(), y, Secao);
    // Column suffixes for the left and right side of each line; the empty one stands for the
    // column named Campo itself. A party printed this way needs all six columns in the master
    // query.
    const struct {
        const char* esquerda;
        const char* direita;
        const char* rotulo;
    } linhas[] = {{"", "_CNPJ", RotuloDocumento}, {"_ENDERECO", "_IE", "Insc. Estadual"}, {"_CIDADE", "_FONE", "Fone"}};
    // Three lines of 5 start 6 below the title: for the issuer at y 25 they fall at 31, 36 and 41
    // and end at 46, so the next block at 48 doesn't touch them.
    double l = y + 6;
    for (const auto& x : linhas) {
        campo(b, c + nome(x.esquerda), 0, l, 120);
        rotulo(b, QStringLiteral("lbl") + c + nome(x.direita), 125, l, 25, u(x.rotulo), true);
        campo(b, c + nome(x.direita), 150, l, 40);
        l += 5;
    }
}

// The sub-report's reopening: the rows of the note being printed.
void reabre(db::Query& Q, report::MemoryRows& Linhas, double Nota) {
    // Closed first so that Open runs the query again with the new note. The sub-reports don't read
    // the query itself but the memory rows filled from it here.
    Q.Close();
    Q.ParamByName("NOTA").setAsFloat(Nota);
    Q.Open();
    conferencia::copiaLinhas(Q, Linhas);
}

} // namespace

// Returns null when key 2 holds no note that the view lists, so callers must be ready for no
// document.
std::shared_ptr<const report::Document> RelatorioConferenciaNFe(db::Database& Banco, const QImage& Logo) {
    db::Query Q_Relatorio(Banco), Q_RelatorioItens(Banco), Q_RelatorioFatura(Banco);
    Q_Relatorio.setName("Q_Relatorio");
    Q_Relatorio.SQL().setText(sqlRelatorio());
    Q_Relatorio.Open();
    if (Q_Relatorio.IsEmpty()) return nullptr;
    Q_RelatorioItens.setName("Q_RelatorioItens");
    // The detail queries get their text here but stay closed; the callbacks open them with each
    // note's id.
    Q_RelatorioItens.SQL().setText(kSqlRelatorioItens);
    Q_RelatorioFatura.setName("Q_RelatorioFatura");
    Q_RelatorioFatura.SQL().setText(kSqlRelatorioFatura);
    // Declared ahead of rel, so these rows are destroyed after the report whose sub-reports were
    // built on them.
    report::MemoryRows linhasItens, linhasFatura;

    report::Report rel;
    rel.title = QStringLiteral("Relatorio");
    rel.page = report::PageSetup::a4();
    // A4 is 210 mm wide and the two margins take 12.7, which leaves 197.3 for bands laid out to
    // 190.
    rel.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    conferencia::cabecalhoConferenciaNota(rel, false, Logo, QStringLiteral("ppImage1"));
    rel.pageFooter.height = 5;
    auto& pagina = rel.pageFooter.add<report::SystemData>(QStringLiteral("ppSystemVariable1"));
    pagina.kind = report::SystemData::PageNofM;
    pagina.format = u("Página %1 de %2");
    pagina.setGeometry(150, 0, 40, 5);
    pagina.font = QFont(QStringLiteral("Arial"), 8);
    pagina.align = report::HAlign::Right;

    // One copy per note: its heading, parties and duplicates; its items; its additional data.
    report::Group& nota = rel.addGroup(QStringLiteral("ID_NOTA_FISCAL"));
    // Each note starts on a page of its own, so the copies can be handed out separately.
    nota.newPage = true;
    report::Band& h = nota.header;
    // The fixed part of the heading ends at 128, exactly where the duplicates' sub-report is
    // placed, with the tax box starting at 100 in between. Moving a block down means moving those
    // numbers along with it.
    h.height = 128;
    rotulos(h, {{"lblNFe", "NF-e Nº", 0, 0, 14, "NUMERO_NOTA", 28},
                {"lblSerie", "Série", 44, 0, 12, "SERIE", 10},
                {"lblTipo", "Tipo", 68, 0, 10, "TIPO_NOTA", 5},
                {"lblControle", "Controle", 130, 0, 20, "NUMERO_CONTROLE", 40},
                {"lblChave", "Chave de acesso", 0, 6, 30, "CHAVE_ACESSO", 160},
                {"lblNatureza", "Natureza da operação", 0, 12, 36, "NATUREZA_OPERACAO", 154},
                {"lblEmissao", "Emissão", 0, 18, 20, "DATA_EMISSAO", 25, kData},
                {"lblSaida", "Saída/Entrada", 50, 18, 28, "DATA_SAIDA_ENTRADA", 25, kData},
                {"lblHora", "Hora", 108, 18, 12, "HORA_ATUAL", 15}});
    // Explains the digit that TIPO_NOTA prints and starts at 83, where that field ends (68 + 10 +
    // 5). The meaning of 1 and 2 is set by the query's case, so the two have to change together.
    rotulo(h, nome("lblTipoLegenda"), 83, 0, 42, u("(1 - Saída, 2 - Entrada)"));

    parte(h, "EMITENTE", "EMITENTE", 25, "CNPJ");
    parte(h, "DESTINATARIO", "DESTINATÁRIO/REMETENTE", 48, "CNPJ/CPF");
    // The recipient's block runs from 48 to 69, so this line is the first free one below it. The
    // query already gives the payment form as words.
    campo(h, nome("FORMA_PAGAMENTO"), 0, 70, 80);
    rotulo(h, nome("lblValorTotal"), 110, 70, 45, u("Valor total da nota"), true);
    numero(h, "VALOR_TOTAL", 155, 70, 35, kMoeda);

    // The carrier's fields are placed one by one: the query has no state registration or phone for
    // it, two columns that parte would ask for.
    secao(h, "lblSecaoTransportador", 77, "TRANSPORTADOR/VOLUMES TRANSPORTADOS");
    campo(h, nome("TRANSPORTADORA"), 0, 83, 100);
    rotulos(h, {{"lblFrete", "Frete por conta", 105, 83, 27, "MODALIDADE_FRETE", 6},
                {"lblTransportadoraCnpj", "CNPJ/CPF", 0, 88, 20, "TRANSPORTADORA_CNPJ", 45},
                {"lblPlaca", "Placa do veículo", 105, 88, 27, "PLACA_VEICULO", 25}});
    rotulo(h, nome("lblFreteLegenda"), 138, 83, 52, u("(1 - Emitente, 2 - Destinatário)"));
    campo(h, nome("UF_VEICULO"), 160, 88, 10);
    campo(h, nome("TRANSPORTADORA_ENDERECO"), 0, 93, 100);
    campo(h, nome("TRANSPORTADORA_CIDADE"), 105, 93, 85);

    conferencia::caixaImpostosNota(h, 100);
    report::Report& faturas =
        conferencia::subRelatorio(h, QStringLiteral("subFaturas"), 128, linhasFatura, u("FATURA/DUPLICATAS"));
    // The column headings at 5 take the lower half of this band.
    faturas.titleBand.height = 10;
    rotulo(faturas.titleBand, nome("lblDuplicata"), 0, 5, 40, u("Número"), true);
    rotulo(faturas.titleBand, nome("lblVencimento"), 40, 5, 30, u("Vencimento"), true);
    auto& lblValorDup = rotulo(faturas.titleBand, nome("lblValorDuplicata"), 70, 5, 30, u("Valor"), true);
    // Matches the alignment numero gives the values below; otherwise the heading would stand at
    // the left of a right-aligned column.
    lblValorDup.align = report::HAlign::Right;
    campo(faturas.detail, nome("NUMERO_DUPLICATA"), 0, 0, 40);
    campo(faturas.detail, nome("DVENC"), 40, 0, 30, QString::fromLatin1(kData));
    numero(faturas.detail, "VALOR_DUPLICATA", 70, 0, 30, kMoeda);
    // An empty band, there to leave some space after the last duplicate.
    faturas.summary.height = 3;
    // ppGroupHeaderBand2BeforePrint: the duplicates of the note being printed.
    h.beforePrint = [&](report::Band&) {
        // At this moment Q_Relatorio stands on the note whose heading is about to print, so its id
        // selects the duplicates. Without the refill the sub-report would still show those of the
        // note before.
        reabre(Q_RelatorioFatura, linhasFatura, Q_Relatorio.FieldByName("ID_NOTA_FISCAL").asFloat());
    };

    // The master has one row per note, so this band prints once for each; its height of 1 holds
    // nothing but the items' sub-report.
    report::Band& d = rel.detail;
    d.height = 1;
    report::Report& itens =
        conferencia::subRelatorio(d, QStringLiteral("subItens"), 0, linhasItens, u("DADOS DOS PRODUTOS/SERVIÇOS"));
    itens.titleBand.height = 10;
    struct Coluna {
        const char* campo;
        const char* titulo;
        double x, w;
        const char* formato;  // numbers, right-aligned
    };
    // Each column starts where the one before it ends: 0 + 8 = 8, 8 + 20 = 28, and so on to 166 +
    // 24 = 190, the full width. Widening one means narrowing another and shifting the x of those
    // in between.
    for (const Coluna& c : {Coluna{"NUMERO_ITEM", "Item", 0, 8, nullptr}, Coluna{"CODIGO_PRODUTO", "Código", 8, 20, nullptr},
                            Coluna{"DESCRICAO", "Descrição", 28, 62, nullptr}, Coluna{"CFOP", "CFOP", 90, 12, nullptr},
                            Coluna{"CST", "CST", 102, 10, nullptr}, Coluna{"UNIDADE", "Un.", 112, 10, nullptr},
                            Coluna{"QUANTIDADE", "Quantidade", 122, 22, kQuantidade},
                            Coluna{"VALOR_UNITARIO", "Valor unit.", 144, 22, kQuantidade},
                            Coluna{"TOTAL_ITEM", "Valor total", 166, 24, kMoeda}}) {
        auto& t = rotulo(itens.titleBand, QStringLiteral("lbl") + nome(c.campo), c.x, 5, c.w, u(c.titulo), true);
        // A format marks the column as a number and so decides the alignment of heading and value
        // together; text columns keep the default for both.
        if (c.formato) {
            t.align = report::HAlign::Right;
            numero(itens.detail, c.campo, c.x, 0, c.w, c.formato);
        } else {
            campo(itens.detail, nome(c.campo), c.x, 0, c.w);
        }
    }
    // ppDetailBand2BeforePrint: the items of the note being printed.
    d.beforePrint = [&](report::Band&) {
        // Same pattern as the duplicates, but hooked to the detail band, because that is where the
        // items' sub-report sits.
        reabre(Q_RelatorioItens, linhasItens, Q_Relatorio.FieldByName("ID_NOTA_FISCAL").asFloat());
    };

    // As the group's footer this comes after the last item of the note, on whichever page that
    // falls.
    report::Band& rodape = nota.footer;
    rodape.height = 12;
    secao(rodape, "lblSecaoDadosAdicionais", 2, "DADOS ADICIONAIS");
    auto& info = rodape.add<report::Memo>(QStringLiteral("INFORMACOES_COMPLEMENTARES"));
    info.field = QStringLiteral("INFORMACOES_COMPLEMENTARES");
    // The memo starts 5 high and grows with its text; at a fixed height the longer additional
    // information would be cut off.
    info.stretch = true;
    info.font = QFont(QStringLiteral("Arial"), 8);
    // At 7 with height 5 it ends at 12, the height given to the footer above.
    info.setGeometry(0, 7, 190, 5);

    // RelatorioBeforePrint: the master read again for the print.
    return report::generateOverOpened(rel, Q_Relatorio);
}

} // namespace orbek
