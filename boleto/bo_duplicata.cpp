/*
 * Builds the printed trade duplicata: one SQL statement gathers company, note, title and payer
 * into print-ready columns, and a report lays them out twice on an A4 page. The constructor sets
 * up the page, the statement text and the items of both copies, and leaves running the statement
 * to Paginas, whose result Visualiza shows. Items find their data by column name, so the aliases
 * in the statement and the names in the constructor have to change together. The choice of notes
 * comes from the IN-list table, which the caller fills beforehand.
 */
#include "boleto/bo_duplicata.h"

#include "forms/u_relatorio_default5.h"
#include "platform/report/dataset_rows.h"

namespace orbek {

namespace {

// A null pointer selects the connection registered under the default alias, so the report can be
// built without passing one.
db::Database& conexaoDuplicata(db::Database* Conexao)
{
    return Conexao ? *Conexao : db::databaseByAlias(db::kDataBaseAlias);
}

// The columns of one part of the statement; `valor` is the duplicata's value.
std::string parteDuplicata(const char* valor, const char* ligacao)
{
    // `valor` and `ligacao` go into the SQL as raw text, so pass fixed expressions, not user
    // input. `valor` is used twice, for the figure and for the amount in words, which keeps the
    // two in agreement. concat_ws skips nulls, so turning blanks into null avoids a dangling
    // comma: street "Rua A" with a blank number gives "Rua A", not "Rua A, ". The left join keeps
    // a title whose client row is not found.
    return std::string(
               "select emp.razao_social as empresa,\n"
               "       concat_ws(', ', nullif(btrim(emp.endereco), ''), nullif(btrim(emp.numero), '')) as endereco_empresa,\n"
               "       emp.bairro as bairro_empresa,\n"
               "       coalesce(emp.municipio, '') || '-' || coalesce(emp.uf, '') || '    Fone ' || coalesce(emp.telefone, '')\n"
               "         as cidade_fone_empresa,\n"
               "       'Insc. CNPJ: ' || coalesce(orbek.formata_cnpj(emp.cgc), '') || '    Insc. Est.: '\n"
               "         || coalesce(emp.inscricao_estadual, '') as cnpj_insc_empresa,\n"
               "       n.nota_saida as numero_fatura, n.valor_total as valor_fatura, t.numero_titulo as numero_duplicata,\n"
               "       ") +
           valor +
           " as valor_duplicata,\n"
           "       t.data_emissao, t.data_vencimento, t.desconto, t.data_desconto, cl.nome_cliente as sacado,\n"
           "       concat_ws(', ', nullif(btrim(cl.endereco), ''), nullif(btrim(cl.numero), '')) as endereco,\n"
           "       cl.cidade, cl.uf, cl.cep, orbek.formata_cnpj(cl.cgc) as cnpj, cl.inscricao_estadual,\n"
           "       '**' || orbek.extenso(" +
           valor +
           ", coalesce(t.codigo_indice, 1)) || '**' as valor_extenso,\n"
           "       n.sequencial_nota_saida, emp.logotipo,\n"
           "       'Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância acima que pagarei à '\n"
           "         || coalesce(emp.razao_social, '') || '., ou à sua ordem na praça e vencimento acima indicados.'\n"
           "         as mensagem,\n"
           "       t.sequencial_titulo_receber\n"
           "  from orbek_mat.nota_saida n\n"
           "  join orbek_fin.relacionamento_titulo_receber r on " +
           ligacao +
           "\n"
           "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
           "  join orbek_fis.empresa emp on emp.codigo_empresa = n.codigo_empresa\n"
           "  left join orbek_fin.cliente cl on cl.codigo_cliente = t.codigo_cliente\n"
           " where n.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 8)\n"
           "   and n.codigo_empresa in (select ep.codigo_empresa from orbek.empresas_permitidas ep)\n";
}

constexpr double kAlturaVia = 138;  // mm of one copy; two copies fill the A4 body

} // namespace

const char* SqlDuplicata()
{
    // Static because the returned pointer must stay valid after the call; the text is built on
    // first use. A relationship row has either a matching note or a null note, so it cannot pass
    // both halves, and union all needs no duplicate removal between them.
    static const std::string s =
        "select * from (\n" + parteDuplicata("t.valor", "r.sequencial_nota_saida = n.sequencial_nota_saida") +
        "union all\n" +
        parteDuplicata("n.valor_total",
                       "r.sequencial_pedido = n.sequencial_pedido and r.sequencial_nota_saida is null") +
        ") d\n order by d.sacado, d.numero_fatura, d.data_vencimento\n";
    return s.c_str();
}

TppRpDuplicata::TppRpDuplicata(db::Database* Conexao) : Q_Duplicata(conexaoDuplicata(Conexao))
{
    title = QStringLiteral("Duplicata");
    page = report::PageSetup::a4();
    page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    Q_Duplicata.SQL().setText(SqlDuplicata());

    // Read after paper and margins are set, since it depends on them: 210 - 2 x 6.35 = 197.3 mm.
    const double w = page.bodyWidth();
    // 276 mm in a body of 297 - 2 x 6.35 = 284.3 mm: both copies of a title share a page, and a
    // second title does not fit on it.
    detail.height = 2 * kAlturaVia;
    for (int via = 0; via < 2; ++via) {
        // Top of the copy, 0 or 138 mm. The helpers texto and dado add it themselves; items
        // created directly must add it in their own setGeometry, or both copies would overlap.
        const double y = via * kAlturaVia;
        const QString s = QStringLiteral("#%1").arg(via + 1);  // item names are unique per copy
        auto nome = [&](const char* c) { return QString::fromLatin1(c) + s; };
        const auto texto = [&](const char* n, double x, double yy, double largura, const QString& t, bool negrito = false) {
            detail.addText(nome(n), x, y + yy, largura, t, negrito);
        };
        const auto dado = [&](const char* c, double x, double yy, double largura, const char* formato = nullptr,
                              bool negrito = false) {
            // The item name carries the copy suffix, such as EMPRESA#1, while the field keeps the
            // bare column name, so both copies read the same column.
            auto& f = detail.add<report::DataField>(nome(c));
            f.field = QString::fromLatin1(c);
            f.setGeometry(x, y + yy, largura, 5);
            if (formato)
                f.displayFormat = QString::fromLatin1(formato);
            f.font.setBold(negrito);
        };
        auto& moldura = detail.add<report::Shape>(nome("MOLDURA"));
        // 4 mm shorter than the copy: the frames span 0 to 134 and 138 to 272 mm, which leaves a
        // gap between them.
        moldura.setGeometry(0, y, w, kAlturaVia - 4);
        auto& logo = detail.add<report::Image>(nome("LOGOTIPO"));
        logo.field = QStringLiteral("LOGOTIPO");
        logo.keepAspect = true;
        logo.setGeometry(2, y + 2, 30, 18);
        dado("EMPRESA", 35, 2, 120, nullptr, true);
        dado("ENDERECO_EMPRESA", 35, 7, 120);
        dado("BAIRRO_EMPRESA", 35, 12, 120);
        dado("CIDADE_FONE_EMPRESA", 35, 17, 120);
        dado("CNPJ_INSC_EMPRESA", 35, 22, 150);
        texto("VIA", w - 30, 2, 28, via == 0 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"), true);
        texto("TITULO", 0, 30, w, QStringLiteral("D U P L I C A T A"), true);
        // texto returns nothing, so the label is looked up by its suffixed name; this has to
        // follow the call that creates it.
        detail.find<report::Label>(nome("TITULO"))->align = report::HAlign::Center;
        detail.add<report::Line>(nome("LINHA1")).setGeometry(0, y + 36, w, 0);
        texto("FATURA", 2, 38, 60, QStringLiteral("F A T U R A"), true);
        texto("ROT_NF", 2, 44, 30, QStringLiteral("Número:"));
        dado("NUMERO_FATURA", 33, 44, 30, "0");
        texto("ROT_VF", 2, 50, 30, QStringLiteral("Valor:"));
        dado("VALOR_FATURA", 33, 50, 35, "#,##0.00");
        texto("ROT_ND", 75, 38, 40, QStringLiteral("Duplicata Número:"));
        dado("NUMERO_DUPLICATA", 116, 38, 40);
        texto("ROT_VD", 75, 44, 40, QStringLiteral("Valor:"));
        dado("VALOR_DUPLICATA", 116, 44, 35, "#,##0.00", true);
        texto("ROT_DE", 75, 50, 40, QStringLiteral("Emissão:"));
        dado("DATA_EMISSAO", 116, 50, 30, "dd/mm/yyyy");
        texto("ROT_DV", 150, 38, 25, QStringLiteral("Vencimento:"));
        // The width w - 178 is 19.3 mm, which ends this column 2 mm inside the frame.
        dado("DATA_VENCIMENTO", 176, 38, w - 178, "dd/mm/yyyy", true);
        texto("ROT_DS", 150, 44, 25, QStringLiteral("Desconto %:"));
        dado("DESCONTO", 176, 44, w - 178, "#,##0.00");
        texto("ROT_DD", 150, 50, 25, QStringLiteral("Até:"));
        dado("DATA_DESCONTO", 176, 50, w - 178, "dd/mm/yyyy");
        detail.add<report::Line>(nome("LINHA2")).setGeometry(0, y + 57, w, 0);
        texto("ROT_SA", 2, 59, 30, QStringLiteral("Sacado:"));
        dado("SACADO", 33, 59, 160, nullptr, true);
        texto("ROT_EN", 2, 65, 30, QStringLiteral("Endereço:"));
        dado("ENDERECO", 33, 65, 160);
        texto("ROT_CI", 2, 71, 30, QStringLiteral("Cidade:"));
        dado("CIDADE", 33, 71, 70);
        texto("ROT_UF", 105, 71, 12, QStringLiteral("UF:"));
        dado("UF", 118, 71, 10);
        texto("ROT_CEP", 132, 71, 12, QStringLiteral("CEP:"));
        dado("CEP", 145, 71, 30);
        texto("ROT_CNPJ", 2, 77, 30, QStringLiteral("CNPJ/CPF:"));
        dado("CNPJ", 33, 77, 60);
        texto("ROT_IE", 105, 77, 30, QStringLiteral("Insc. Est.:"));
        dado("INSCRICAO_ESTADUAL", 136, 77, 60);
        texto("ROT_EX", 2, 84, 30, QStringLiteral("Valor por extenso:"));
        // A wrapping memo, since the amount in words can outgrow one line; its 10 mm end at 94,
        // above the message at 97.
        auto& extenso = detail.add<report::Memo>(nome("VALOR_EXTENSO"));
        extenso.field = QStringLiteral("VALOR_EXTENSO");
        extenso.wordWrap = true;
        extenso.setGeometry(33, y + 84, w - 35, 10);
        auto& mensagem = detail.add<report::Memo>(nome("MENSAGEM"));
        mensagem.field = QStringLiteral("MENSAGEM");
        mensagem.wordWrap = true;
        mensagem.setGeometry(2, y + 97, w - 4, 10);
        detail.add<report::Line>(nome("ASS1")).setGeometry(10, y + 122, 80, 0);
        texto("DATA_ACEITE", 10, 123, 80, QStringLiteral("Data do Aceite"));
        // Ends 10 mm from the right edge, mirroring the acceptance line that starts 10 mm from the
        // left.
        detail.add<report::Line>(nome("ASS2")).setGeometry(w - 100, y + 122, 90, 0);
        texto("ASSINATURA", w - 100, 123, 90, QStringLiteral("Assinatura do Sacado"));
    }
}

TppRpDuplicata::~TppRpDuplicata() = default;

std::shared_ptr<const report::Document> TppRpDuplicata::Paginas()
{
    // Key 8 must be filled before this call: the statement reads the list when it runs here, not
    // when the report object is built. An empty list gives no title rows.
    return report::generateOverOpened(*this, Q_Duplicata);
}

// Generates the pages anew, so a changed key 8 shows in the next preview.
void TppRpDuplicata::Visualiza() { previewRuntime(Paginas()); }

} // namespace orbek
