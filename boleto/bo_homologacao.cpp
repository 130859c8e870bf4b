/*
 * Builds a key text from the settings a boleto is printed with, then either stores it as the
 * reference or compares it with the stored one, and reports the differences.
 * VerificaHomologacaoBoleto drives this: it deletes the session's old divergence rows, loads the
 * pair's row into gHomologacao, builds the key from kPosicoes and passes it to
 * GravaChaveHomologacao or RegistraDivergencias. Those two take the account, species and title
 * from gHomologacao, not from parameters, so the record must be filled before they are called. The
 * differences reach the report only through the database, selected by session, so check and report
 * have to use the same connection.
 */
#include "boleto/bo_homologacao.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_boleto.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/database.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/items.h"
#include "platform/report/page_setup.h"
#include "platform/ui/messages.h"

#include <charconv>
#include <iterator>

namespace orbek {

namespace {

// Where each value of the key comes from: a column of the selection, or one of the run's other
// sources.
enum class Fonte { Titulo, ParametrosFinanceiro, Parametros, Observacao, PostoAgencia, DadosAgencia };

// One value of the key. The order of the rows in kPosicoes is the format of the keys already
// stored: moving, adding or removing a row makes homologated pairs show differences although no
// setting changed. coluna is null for the sources that arrive as ready text in EntradaHomologacao.
struct PosicaoChaveHomologacao {
    Fonte fonte;
    const char* coluna;  // column of the source (Titulo and the parameter rows)
    // Ends up in campo_alterado, so it is what the user reads in the report and what the report
    // sorts by.
    const char* rotulo;
};

// Layout "1" of the key. The agency data is one piece holding positions 47 to 52.
constexpr PosicaoChaveHomologacao kPosicoes[] = {
    {Fonte::Titulo, "NUMERO_DOCUMENTO_BOLETO", "Número Documento"},
    {Fonte::Titulo, "IMPRESSAO_VENCIMENTO_FAT", "Impressão Vencimento"},
    {Fonte::Titulo, "COMPLEMENTO_CEDENTE", "Complemento Cedente"},
    {Fonte::Titulo, "VALOR_MINIMO_BOLETO", "Valor Mínimo Boleto"},
    {Fonte::Titulo, "NAO_EMITE_BOLETO_FATURAMENTO", "Não Imprimir/Enviar Boleto no Faturamento"},
    {Fonte::Titulo, "TAXA_ADICIONAL", "Taxa Adicional"},
    {Fonte::Titulo, "PERCENTUAL_MORA_DIARIA", "Mora Diária"},
    {Fonte::Titulo, "LOCAL_PAGAMENTO", "Local Pagamento"},
    {Fonte::Titulo, "CARTEIRA", "Carteira"},
    {Fonte::Titulo, "CARTEIRA_IMPRESSAO", "Carteira Boleto"},
    {Fonte::Titulo, "ESPECIE_BOLETO", "Espécie Boleto"},
    {Fonte::Titulo, "NOME_CEDENTE", "Nome Cedente"},
    {Fonte::Titulo, "IMPRIME_ENDERECO_CEDENTE", "Imprime Endereço Cedente"},
    {Fonte::Titulo, "ENDERECO_CEDENTE", "Endereço Cedente"},
    {Fonte::Titulo, "IMPRIME_SACADOR_AVALISTA", "Imprime Sacador Avalista"},
    {Fonte::Titulo, "USO_BANCO_COBRANCA", "Uso Banco"},
    {Fonte::Titulo, "IMPRIME_DIGITO_VERIFICADOR", "Imprime Dígito Verificador"},
    {Fonte::Titulo, "NOSSO_NUMERO_REGRA_PADRAO", "Seguir Regra Padrão para o Nosso Número"},
    {Fonte::Titulo, "ACEITE_COBRANCA", "Aceite"},
    {Fonte::Titulo, "CODIGO_CEDENTE_FORMATADO", "Código Cedente Formatado"},
    {Fonte::Titulo, "CODIGO_CEDENTE", "Código Cedente"},
    {Fonte::Titulo, "DIGITO_CEDENTE", "Dígito Cedente"},
    {Fonte::Titulo, "CODIGO_EMPRESA_BANCO", "Código Empresa Banco"},
    {Fonte::Titulo, "IDENTIFICACAO_EMPRESA_COBRANCA", "Identificação Empresa"},
    {Fonte::Titulo, "SEQ_CONTA_CORRENTE_DEFAULT", "Sequencial Conta Corrente Default"},
    {Fonte::Titulo, "CONTA_CORRENTE_DEFAULT", "Conta Corrente Default"},
    {Fonte::Titulo, "DIGITO_CONTA_CORRENTE_DEFAULT", "Dígito Conta Corrente Default"},
    {Fonte::Titulo, "TIPO_CONTA", "Tipo Conta"},
    {Fonte::Titulo, "MULTA", "Multa"},
    {Fonte::Titulo, "TIPO_IDENTIFICADOR_BOLETO", "Tipo Identificador Boleto"},
    {Fonte::Titulo, "COBRANCA_REGISTRADA", "Cobrança Registrada"},
    {Fonte::Titulo, "TIPO_COBRANCA_CARTEIRA", "Tipo Cobrança"},
    {Fonte::Titulo, "CIP", "CIP"},
    {Fonte::Titulo, "BOLETO_RESPONSABILIDADE", "Responsabilidade Boleto"},
    {Fonte::Titulo, "DIAS_PROTESTO", "Dias Protesto"},
    {Fonte::Titulo, "CODIGO_CONVENIO_PAGAMENTO", "Convênio Pagamento"},
    {Fonte::Titulo, "LINHA_DIGITAVEL_RECIB_PAGADOR", "Imprime Linha Digitável no Recibo do Pagador"},
    {Fonte::Titulo, "OPERACAO_DAYCOVAL", "Operação DAYCOVAL"},
    {Fonte::Titulo, "CODIGO_CEDENTE_DAYCOVAL", "Código Cedente DAYCOVAL"},
    {Fonte::Titulo, "DIGITO_CEDENTE_DAYCOVAL", "Dígito Cedente DAYCOVAL"},
    {Fonte::Titulo, "NOME_BENEFICIARIO", "Nome Beneficiário"},
    {Fonte::ParametrosFinanceiro, "IMPRIME_COMPROVANTE_ENTREGA", "Imprime Comprovante Entrega"},
    {Fonte::Observacao, nullptr, "Observação"},
    {Fonte::PostoAgencia, nullptr, "Posto Agência"},
    {Fonte::Titulo, "SEQ_CONTA_CORRESPONDENTE", "Conta Correspondente"},
    {Fonte::Titulo, "BANCO_CORRESPONDENTE", "Banco Correspondente"},
    {Fonte::DadosAgencia, nullptr, "Agencia Default"},
    {Fonte::DadosAgencia, nullptr, "Dígito Agência Default"},
    {Fonte::DadosAgencia, nullptr, "Agência Correspondente"},
    {Fonte::DadosAgencia, nullptr, "Dígito Agência Correspondente"},
    {Fonte::DadosAgencia, nullptr, "Conta Correspondente"},
    {Fonte::DadosAgencia, nullptr, "Dígito Conta Correspondente"},
    {Fonte::Parametros, "DESCONTO_ABATIMENTO_BOLETO", "Desconto Abatimento Boleto"},
    {Fonte::Titulo, "NOSSO_NUMERO_INI", "Início Faixa"},
    {Fonte::Titulo, "NOSSO_NUMERO_FIM", "Fim Faixa"},
    {Fonte::Titulo, "PREFIXO_BOLETO", "Prefixo/Código Convenio"},
    {Fonte::Titulo, "QUANTIDADE_RESTA_MSG", "Quantidade para Aviso"},
    {Fonte::Titulo, "FLAG_MENSAGEM", "Exibir Aviso de Término da Faixa"},
};
// RotuloChaveHomologacao checks its index against the constant, not against the table, so the two
// must agree or it could read past the end.
static_assert(std::size(kPosicoes) == kValoresChaveHomologacao);

// One record for the whole process. CarregaHomologacaoBoleto fills it and the writing functions
// read it, so two checks must not overlap: the second would replace the pair of the first.
THomologacaoBoleto gHomologacao;

// The given connection, else the shared one.
db::Database& conexaoHomologacao(db::Database* Conexao)
{
    return Conexao ? *Conexao : db::databaseByAlias(db::kDataBaseAlias);
}

// Clears the record when the scope ends, also on an error.
struct LimpaAoSair {
    ~LimpaAoSair() { gHomologacao.Limpa(); }
};

// "1" when the version is not a whole number.
int versaoChaveInteira(const std::string& v)
{
    int n = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole text has to be consumed: "12" gives 12, while "1a" stops before the letter and
    // gives 1, as does an empty text.
    return r.ec == std::errc() && r.ptr == v.data() + v.size() ? n : 1;
}

// Fills gHomologacao with the pair's row. When the pair has none, the record stays cleared and its
// id of 0 tells the caller so. The title number is not loaded here and is reset by the clearing,
// so the caller sets it afterwards.
void CarregaHomologacaoBoleto(double Especie, double Conta, db::Database* Conexao)
{
    db::Query q(conexaoHomologacao(Conexao));
    q.SQL().Add("select id_homologacao_boleto, homologado, chave_boleto,");
    q.SQL().Add("       to_char(data_chave_boleto, 'DD/MM/YYYY HH24:MI:SS') as data_chave_boleto,");
    q.SQL().Add("       usuario_chave_boleto, versao_chave_boleto");
    q.SQL().Add("  from orbek_fin.homologacao_boleto");
    q.SQL().Add(" where id_especie_cobranca = :id_especie_cobranca");
    q.SQL().Add("   and sequencial_conta_corrente = :sequencial_conta_corrente");
    // Only the first row is read; should a pair have several, the order makes it the one with the
    // lowest id every time.
    q.SQL().Add(" order by id_homologacao_boleto");
    q.ParamByName("id_especie_cobranca").setAsFloat(Especie);
    q.ParamByName("sequencial_conta_corrente").setAsFloat(Conta);
    q.Open();
    gHomologacao.Limpa();
    if (q.Eof())
        return;
    gHomologacao.Id_homologacao_boleto = q.FieldByName("id_homologacao_boleto").asFloat();
    const db::Value homologado = q.FieldByName("homologado").value();
    // Goes through an integer so that the text is exactly "0" or "1", which the later comparisons
    // need; std::to_string of a double would give "1.000000". Null stays apart as an empty text.
    gHomologacao.Homologado = homologado.isNull() ? "" : std::to_string(homologado.toInt64());
    gHomologacao.Chave_boleto = q.FieldByName("chave_boleto").asString();
    gHomologacao.Data_chave_boleto = q.FieldByName("data_chave_boleto").asString();
    gHomologacao.Usuario_chave_boleto = q.FieldByName("usuario_chave_boleto").asString();
    const db::Value versao = q.FieldByName("versao_chave_boleto").value();
    gHomologacao.Versao_chave_boleto = versao.isNull() ? "" : std::to_string(versao.toInt64());
    gHomologacao.Id_especie_cobranca = Especie;
    gHomologacao.sequencial_conta_corrente = Conta;
}

// Writes one difference for the pair and title in gHomologacao. The sessao column, by which the
// rows are later deleted, counted and listed, is not in the insert and is left to the database to
// fill.
void InsereDivergencia(const std::string& Campo, const std::string& Antigo, const std::string& Novo,
                       db::Database* Conexao)
{
    db::Query q(conexaoHomologacao(Conexao));
    q.SQL().Add("insert into orbek_fin.divergencia_homologacao_boleto");
    q.SQL().Add("  (sequencial_conta_corrente, id_especie_cobranca, sequencial_titulo_receber,");
    q.SQL().Add("   campo_alterado, valor_antigo, valor_novo)");
    q.SQL().Add("values (:conta, :especie, :titulo, :campo, :antigo, :novo)");
    q.ParamByName("conta").setAsFloat(gHomologacao.sequencial_conta_corrente);
    q.ParamByName("especie").setAsFloat(gHomologacao.Id_especie_cobranca);
    q.ParamByName("titulo").setAsFloat(gHomologacao.Sequencial_titulo_receber);
    q.ParamByName("campo").setAsString(Campo);
    q.ParamByName("antigo").setAsString(Antigo);
    q.ParamByName("novo").setAsString(Novo);
    q.ExecSQL();
}

} // namespace

THomologacaoBoleto& HomologacaoBoleto() { return gHomologacao; }

const char* RotuloChaveHomologacao(int Posicao)
{
    // Positions count from 1, so 1 reads kPosicoes[0] and 58 reads kPosicoes[57]; 0 or 59 gives an
    // empty label.
    return Posicao >= 1 && Posicao <= kValoresChaveHomologacao ? kPosicoes[Posicao - 1].rotulo : "";
}

// Walks the table once and joins the values in its order. The 58 rows give 53 pieces, because the
// six agency rows share one, and so 52 separators; the agency text brings the other five.
// DadosAgenciaBoleto must therefore hold exactly five "|" even when its values are empty, or the
// number of values changes and the keys can no longer be compared by position.
std::string MontaChaveHomologacao(const EntradaHomologacao& Entrada)
{
    std::string chave;
    bool primeiro = true;
    bool agenciaPosta = false;
    for (const PosicaoChaveHomologacao& p : kPosicoes) {
        std::string valor;
        switch (p.fonte) {
        case Fonte::Titulo: valor = TextoColuna(Entrada.Titulo, p.coluna); break;
        case Fonte::ParametrosFinanceiro: valor = TextoColuna(Entrada.ParametrosFinanceiro, p.coluna); break;
        case Fonte::Parametros: valor = TextoColuna(Entrada.Parametros, p.coluna); break;
        case Fonte::Observacao: valor = Entrada.ObservacaoBoleto; break;
        case Fonte::PostoAgencia: valor = Entrada.PostoAgencia; break;
        case Fonte::DadosAgencia:
            // The six agency values are already joined: one piece.
            if (agenciaPosta)
                continue;
            // Set at position 47, so positions 48 to 52 are skipped before a separator is added;
            // otherwise five empty values would follow the agency data.
            agenciaPosta = true;
            valor = Entrada.DadosAgenciaBoleto;
            break;
        }
        // A flag decides this, not whether chave is empty: with an empty first value and "1" as
        // the second, the key must be "|1", or every later value would move one position forward.
        if (!primeiro)
            chave += '|';
        primeiro = false;
        chave += valor;
    }
    return chave;
}

// Expects gHomologacao to be loaded: the id selects the row to update, and account, species and
// title go into the history row.
void GravaChaveHomologacao(const std::string& ChaveEmbaralhada, db::Database* Conexao)
{
    // One statement: the key and its history row are written together, with one server time.
    db::Query q(conexaoHomologacao(Conexao));
    // A single row holding the time, cut to whole seconds, and the database user in capitals.
    // Update and insert both read it, so the key and its history entry carry the same values.
    q.SQL().Add("with agora as (select localtimestamp(0) as data, upper(user) as usuario),");
    // PostgreSQL runs an update inside a "with" to its end even though the insert below never
    // reads from it.
    q.SQL().Add("gravada as (");
    q.SQL().Add("  update orbek_fin.homologacao_boleto h");
    q.SQL().Add("     set chave_boleto = :chave, data_chave_boleto = a.data, usuario_chave_boleto = a.usuario,");
    // A null homologado becomes 0 when the first key is stored; a value already there is kept.
    q.SQL().Add("         versao_chave_boleto = :versao, homologado = coalesce(h.homologado, 0)");
    q.SQL().Add("    from agora a");
    q.SQL().Add("   where h.id_homologacao_boleto = :id");
    q.SQL().Add("  returning h.id_homologacao_boleto)");
    q.SQL().Add("insert into orbek_fin.historico_homologacao");
    q.SQL().Add("  (id_historico_homologacao, sequencial_conta_corrente, id_especie_cobranca, tipo,");
    q.SQL().Add("   sequencial_titulo_receber, usuario, data)");
    q.SQL().Add("select nextval('orbek_fin.sq_historico_homologacao'), :conta, :especie, 'B', :titulo,");
    q.SQL().Add("       a.usuario, a.data");
    q.SQL().Add("  from agora a");
    q.ParamByName("chave").setAsString(ChaveEmbaralhada);
    q.ParamByName("versao").setAsInteger(versaoChaveInteira(gHomologacao.Versao_chave_boleto));
    q.ParamByName("id").setAsFloat(gHomologacao.Id_homologacao_boleto);
    q.ParamByName("conta").setAsFloat(gHomologacao.sequencial_conta_corrente);
    q.ParamByName("especie").setAsFloat(gHomologacao.Id_especie_cobranca);
    q.ParamByName("titulo").setAsFloat(gHomologacao.Sequencial_titulo_receber);
    q.ExecSQL();
}

// Compares by position, so both lists must come from the same key layout. Equal lists write
// nothing.
void RegistraDivergencias(const std::vector<std::string>& Antigos, const std::vector<std::string>& Novos,
                          db::Database* Conexao)
{
    // With different counts the positions no longer match, and comparing them would report false
    // changes after the first shift. One row with the two counts replaces the comparison.
    if (Antigos.size() != Novos.size()) {
        // The figures written are the counts less one: 58 stored against 57 current values gives
        // "57" and "56". The cast to a signed type comes before the subtraction, so an empty list
        // gives -1 and not a huge unsigned number.
        InsereDivergencia("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE",
                          std::to_string(static_cast<long long>(Antigos.size()) - 1),
                          std::to_string(static_cast<long long>(Novos.size()) - 1), Conexao);
        ui::warning(QStringLiteral("Houve Alteração na quantidade de registro que compõem a chave de homologação!"),
                    QStringLiteral(".:: Erro ::."));
        return;
    }
    // The index starts at 0 and the labels at 1: if Antigos[8] is "17" and Novos[8] is "09", the
    // row is written for position 9, "Carteira".
    for (std::size_t i = 0; i < Antigos.size(); ++i)
        if (Antigos[i] != Novos[i])
            InsereDivergencia(RotuloChaveHomologacao(static_cast<int>(i) + 1), Antigos[i], Novos[i], Conexao);
}

// Order matters here: old differences are deleted first, then the pair is loaded, then the title
// and version are set on the record, and only then is anything written. Every return and every
// exception passes through LimpaAoSair.
void VerificaHomologacaoBoleto(const EntradaHomologacao& Entrada, db::Database* Conexao)
{
    LimpaAoSair limpa;
    gHomologacao.Limpa();
    // This return comes before the delete, so without a current title the session's earlier
    // divergence rows stay as they are.
    if (Entrada.Titulo.empty())
        return;
    {
        // Done before the pair is looked up, so a pair without a homologation row, or one still in
        // homologation, does not leave the previous title's differences for
        // ExisteDivergenciaHomologacao to find.
        db::Query q(conexaoHomologacao(Conexao));
        q.SQL().Add("delete from orbek_fin.divergencia_homologacao_boleto where sessao = orbek.id_sessao()");
        q.ExecSQL();
    }
    // A correspondent account takes precedence: with 12 there and 5 as the default, the pair uses
    // account 12; when it is null or empty, the pair uses 5.
    const db::Value& correspondente = ValorColuna(Entrada.Titulo, "SEQ_CONTA_CORRESPONDENTE");
    const double conta = correspondente.isNullOrEmpty() ? NumeroColuna(Entrada.Titulo, "SEQ_CONTA_CORRENTE_DEFAULT")
                                                        : correspondente.toDouble();
    const double especie = NumeroColuna(Entrada.Titulo, "ID_ESPECIE_COBRANCA");
    CarregaHomologacaoBoleto(especie, conta, Conexao);
    // No row means the pair takes no part in homologation, and the boleto goes on without a
    // message.
    if (gHomologacao.Id_homologacao_boleto == 0)
        return;
    // Has to follow CarregaHomologacaoBoleto, which clears the record before filling it.
    gHomologacao.Sequencial_titulo_receber = NumeroColuna(Entrada.Titulo, "SEQUENCIAL_TITULO_RECEBER");
    // A row without a version, or with version 0, is treated as layout "1", and
    // GravaChaveHomologacao then stores that 1.
    if (gHomologacao.Versao_chave_boleto.empty() || gHomologacao.Versao_chave_boleto == "0")
        gHomologacao.Versao_chave_boleto = "1";
    if (gHomologacao.Versao_chave_boleto != "1")
        return;  // no other layout exists: nothing to store or compare

    const std::string chave = MontaChaveHomologacao(Entrada);
    // Only an empty value or "0" means in homologation; any other value leads to the comparison.
    // Each boleto printed in this state overwrites the key, so the last one stored becomes the
    // reference once the pair is homologated.
    if (gHomologacao.Homologado.empty() || gHomologacao.Homologado == "0") {
        GravaChaveHomologacao(chave.empty() ? std::string() : EmbaralhaTexto("E", chave, ""), Conexao);
        ui::warning(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"), QStringLiteral(".:: Advertência ::."));
        return;
    }
    // The stored key is turned back into plain text first, because the differences are found value
    // by value and their old values are written out readable.
    const std::string guardada =
        gHomologacao.Chave_boleto.empty() ? std::string() : EmbaralhaTexto("D", gHomologacao.Chave_boleto, "");
    RegistraDivergencias(SeparaTexto(guardada, "|"), SeparaTexto(chave, "|"), Conexao);
}

// Counts the rows of the current database session, so it needs the connection that was given to
// VerificaHomologacaoBoleto.
bool ExisteDivergenciaHomologacao(db::Database* Conexao)
{
    db::Query q(conexaoHomologacao(Conexao));
    q.SQL().Add("select count(1) qtde from orbek_fin.divergencia_homologacao_boleto where sessao = orbek.id_sessao()");
    q.Open();
    return q.FieldByName("qtde").asInteger() > 0;
}

// ---- The divergence report ----

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(db::Database* Conexao)
    : Q_DivergenciaHomologacaoBoleto(conexaoHomologacao(Conexao))
{
    title = QStringLiteral("Divergências Homologação Boleto");
    QRLabel1->caption = title;
    // Points to a label inherited from the base form, which Paginas fills with the user's name; no
    // new label is made.
    lblUsuario = QRLabel4;
    const double largura = page.bodyWidth();

    // The pair of the check: every row of one check belongs to the same title and account.
    columnHeader.height = 40;
    struct Cabecalho {
        const char* rotulo;
        const char* campo;
    };
    const Cabecalho cabecalhos[] = {{"Empresa:", "EMPRESA_DESCRICAO"},
                                    {"Banco:", "BANCO_DESCRICAO"},
                                    {"Agência:", "AGENCIA_DESCRICAO"},
                                    {"Conta Corrente:", "CONTA_DESCRICAO"},
                                    {"Espécie Cobrança:", "ESPECIE_COBRANCA_DESCRICAO"}};
    // Five lines, 6 apart and 5 high, start at 0, 6, 12, 18 and 24 and end at 29. That leaves room
    // for the column titles at 32 and the rule at 38 within the header height of 40; a sixth line
    // would end at 35 and overlap the titles.
    double topo = 0;
    for (const Cabecalho& c : cabecalhos) {
        RotuloRelatorio(columnHeader, QString::fromUtf8(c.rotulo), 0, topo, 35, true);
        auto& v = columnHeader.add<report::DataField>(QString::fromLatin1(c.campo));
        v.field = QString::fromLatin1(c.campo);
        v.setGeometry(36, topo, largura - 36, 5);
        topo += 6;
    }
    RotuloRelatorio(columnHeader, QStringLiteral("Campo Alterado"), 0, 32, 60, true);
    RotuloRelatorio(columnHeader, QStringLiteral("Valor Antigo"), 62, 32, 65, true);
    RotuloRelatorio(columnHeader, QStringLiteral("Valor Novo"), 129, 32, 65, true);
    columnHeader.add<report::Line>().setGeometry(0, 38, largura, 0);

    detail.height = 5;
    // Left edges and widths repeat those of the column titles above, with a gap of 2 between
    // columns (0 + 60 + 2 = 62, 62 + 65 + 2 = 129), so both places have to change together.
    const struct {
        const char* campo;
        double left, width;
    } colunas[] = {{"CAMPO_ALTERADO", 0, 60}, {"VALOR_ANTIGO", 62, 65}, {"VALOR_NOVO", 129, 65}};
    for (const auto& c : colunas) {
        auto& memo = detail.add<report::Memo>(QString::fromLatin1(c.campo));
        memo.field = QString::fromLatin1(c.campo);
        memo.stretch = true;
        memo.setGeometry(c.left, 0, c.width, 5);
    }

    // Only sets the text; the query is opened when the pages are made. Company and bank come from
    // the title, but agency and account from the pair's account, which may be the correspondent
    // one. The joins are inner, so a difference whose title, account or species row is absent is
    // not listed, though ExisteDivergenciaHomologacao still counts it. Rows are sorted by label
    // text, not by key position.
    Q_DivergenciaHomologacaoBoleto.SQL().setText(
        "select d.sequencial_conta_corrente,\n"
        "       e.id_especie_cobranca || ' - ' || e.descricao as especie_cobranca_descricao,\n"
        "       d.sequencial_titulo_receber,\n"
        "       '(' || lpad(t.codigo_empresa::bigint::text, 2, '0') || ')' || emp.razao_social as empresa_descricao,\n"
        "       b.codigo_banco || ' - ' || b.nome_banco as banco_descricao,\n"
        "       ag.codigo_agencia || ' - ' || ag.nome as agencia_descricao,\n"
        "       cc.numero_conta || '-' || cc.digito || ' - ' || cc.nome as conta_descricao,\n"
        "       d.campo_alterado, d.valor_antigo, d.valor_novo\n"
        "  from orbek_fin.divergencia_homologacao_boleto d\n"
        "  join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = d.sequencial_conta_corrente\n"
        "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = d.sequencial_titulo_receber\n"
        "  join orbek_fis.empresa emp on emp.codigo_empresa = t.codigo_empresa\n"
        "  join orbek_fin.especie_cobranca e on e.id_especie_cobranca = d.id_especie_cobranca\n"
        "  join orbek_fin.agencia ag on ag.sequencial_agencia = cc.sequencial_agencia\n"
        "  join orbek_fin.banco b on b.codigo_banco = t.codigo_banco\n"
        " where d.sessao = orbek.id_sessao()\n"
        " order by d.campo_alterado");
}

TF_Rel_DivergenciaHomologacao::~TF_Rel_DivergenciaHomologacao() = default;

std::shared_ptr<const report::Document> TF_Rel_DivergenciaHomologacao::Paginas()
{
    // Read on each call and not in the constructor, so the label shows the user at the time the
    // pages are made.
    lblUsuario->caption = QStringLiteral("Usuário: ") + QString::fromStdString(UsuarioBanco());
    QRLabel1->caption = QStringLiteral("Divergências Homologação Boleto");
    return report::generateOverOpened(*this, Q_DivergenciaHomologacaoBoleto);
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao() { previewRuntime(Paginas()); }

} // namespace orbek
