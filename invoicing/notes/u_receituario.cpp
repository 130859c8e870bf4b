// The invoiced notes' "&Receituário": the database issues the prescriptions of the selected notes
// that have none yet, under one agronomist chosen for the action; the dialog lists them and the
// screen prints the chosen ones, one pre-printed page each.
#include "invoicing/notes/u_receituario.h"

#include "forms/u_pesquisa_global.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "invoicing/notes/impressao_nota_texto.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "invoicing/notes/u_nota_faturada_impressao.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/report/display_format.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QString>

#include <cmath>

namespace orbek {

namespace {

const char* kSelecioneNota = "ATENÇÃO: É necessário selecionar a(s) nota(s) !";


std::string formata(double v, const char* Formato) {
    return report::formatFloat(v, QString::fromLatin1(Formato)).toStdString();
}

// The lines of a multi-line text (CR LF or LF).
std::vector<std::string> linhasTexto(const std::string& Texto) {
    std::vector<std::string> linhas;
    std::string atual;
    for (char c : Texto) {
        // CR is dropped wherever it stands, so both line endings give the same result. Empty lines
        // in the middle are kept, but a final line break adds none: "a", break, break, "b" gives
        // three lines, while "a" and a break gives one.
        if (c == '\r') continue;
        if (c == '\n') {
            linhas.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.empty()) linhas.push_back(atual);
    return linhas;
}

// At most Maximo text lines from line Linha, column 5, compressed and without accents; a text line
// of 126 characters or more prints characters 1-125 and, on the next print line, 126-250.
void imprimeBloco(textprint::TextPrinter& p, int Linha, const std::string& Texto, std::size_t Maximo) {
    const textprint::Attributes comprimido{textprint::comp17};
    const std::vector<std::string> linhas = linhasTexto(Texto);
    // linha counts print lines and i counts text lines; Maximo limits the latter. A text line
    // split in two therefore uses up one of Maximo but two lines on paper.
    int linha = Linha;
    const int ultima = p.TamanhoQteLinhas();
    for (std::size_t i = 0; i < linhas.size() && i < Maximo; ++i) {
        // Accents are removed before the text is cut, so the limit of 125 applies to the
        // characters that are really printed.
        const std::string limpa = RetiraAcentos(linhas[i]);
        const std::vector<std::string> pecas = PecasTexto(limpa, 125, 2);
        // Nothing is printed past the last line of the page; the pieces beyond it are dropped.
        for (std::size_t k = 0; k < pecas.size() && linha <= ultima; ++k) p.ImpF(linha++, 5, pecas[k], comprimido);
        // A text line without pieces still moves down one print line, which keeps the blank lines
        // between paragraphs.
        if (pecas.empty()) ++linha;
    }
}

} // namespace

// The same columns serve two uses: the dialog's list passes false and reads the note keys under
// key 1, and the printing passes true and reads the prescription ids under key 0. The caller has
// to fill the matching key before opening the query.
std::string SqlReceituario(bool PorReceita) {
    // The quantity is converted once, in the lateral q, and used for both the total and the area.
    // With 100 sold and a box quantity of 20, method E gives 5 and any other method 2000; at a
    // dosage of 2 those 5 cover an area of 2.5. The dosage text swaps the point for a comma, so
    // 1.5 with units L and ha reads "1,500 L/ha". The note, its item, the ART and the agronomist
    // are inner joins: a prescription lacking one of them is left out, while a missing crop or
    // property leaves blanks.
    std::string sql =
        "select /*PRG#4492*/ e.numero_receita, a.numero_art, c.nome_cliente as razao_social_cliente,\n"
        "       'Nota Fiscal Nr. ' || to_char(n.nota_saida, 'FM999999999') as nota_saida,\n"
        "       coalesce(pr.descricao, '') || ' / ' || coalesce(pr.endereco, '') || ' - ' || coalesce(cid.nome, '')\n"
        "         as nome_propriedade,\n"
        "       cu.descricao as descricao_cultura, pg.nome_vulgar as diagnostico, p.descricao as nome_comercial,\n"
        "       round((q.convertida / e.dosagem)::numeric, 6)::double precision as area,\n"
        "       e.unidade_medida_area, e.descricao_unidade_area,\n"
        "       replace(to_char(e.dosagem, 'FM999999990.000'), '.', ',') || ' ' || coalesce(e.unidade_dosagem, '') ||\n"
        "         '/' || coalesce(e.unidade_medida_area, '') as dosagem_aplicacao,\n"
        "       e.numero_aplicacao, e.formulacao, e.modalidade_aplicacao,\n"
        "       to_char(p.sequencial_produto, 'FM00000000') || ' - ' || coalesce(p.descricao, '') as produto,\n"
        "       q.convertida as total_adquirir, coalesce(e.unidade_dosagem, '') as medida_adquirir,\n"
        "       e.concentracao, e.epoca_aplicacao, e.intervalo_seguranca, e.manejo, e.recomendacao,\n"
        "       ag.nome as nome_agronomo,\n"
        "       coalesce(ag.endereco, '') || ' ' || coalesce(ag.bairro, '') || ' - ' || coalesce(ag.cidade, '') || '/' ||\n"
        "         coalesce(ag.uf, '') as endereco_agronomo,\n"
        "       n.data_emissao, ag.cpf as cpf_agronomo, ag.crea as crea_agronomo, ag.visto as visto_agronomo,\n"
        "       n.sequencial_nota_saida, e.id_emissao_receituario, n.nota_saida as numero_nota\n"
        "  from orbek_agr.emissao_receituario e\n"
        "  join orbek_mat.nota_saida n on n.sequencial_nota_saida = e.sequencial_nota_saida\n"
        "  join orbek_ven.item_saida_produto i on i.id_item_saida_produto = e.id_item_saida_produto\n"
        "  join orbek_agr.agronomo_art a on a.id_agronomo_art = e.id_agronomo_art\n"
        "  join orbek_agr.agronomo ag on ag.id_agronomo = a.id_agronomo\n"
        "  left join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto\n"
        // A box quantity of 0 or none leaves the quantity sold as it is.
        "  cross join lateral (select case when coalesce(p.quantidade_embalagem, 0) = 0 then i.quantidade\n"
        "                                  when p.metodo_conversao = 'E' then i.quantidade / p.quantidade_embalagem\n"
        "                                  else i.quantidade * p.quantidade_embalagem end as convertida) q\n"
        "  left join orbek_fin.cliente c on c.codigo_cliente = n.codigo_cliente\n"
        "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = n.id_propriedade_rural\n"
        "  left join orbek_fin.cep cp on cp.cep = pr.cep\n"
        "  left join orbek_fin.cidade cid on cid.codigo_cidade = cp.codigo_cidade\n"
        "  left join orbek_agr.cultura cu on cu.id_cultura = e.id_cultura\n"
        "  left join orbek_agr.praga pg on pg.id_praga = e.id_praga\n";
    sql += PorReceita
               ? " where e.id_emissao_receituario in (select numero from orbek.clausula_in where chave = 0)\n"
               : " where e.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 1)\n";
    sql += " order by n.nota_saida, e.numero_receita";
    return sql;
}

std::string ProdutosSemCultura(db::Database& Banco, double SequencialNotaSaida) {
    db::Query q(Banco);
    // The inner distinct lists a product once even if several items of the note or the order carry
    // it. Products are matched through the note's order, so a note without an order gives no
    // warning.
    AbreConsulta(q,
                 "select string_agg(to_char(x.sequencial_produto, 'FM99999999'), ',' order by x.sequencial_produto)\n"
                 "  from (select distinct i.sequencial_produto\n"
                 "          from orbek_ven.item_saida_produto i\n"
                 "          join orbek_mat.nota_saida n on n.sequencial_nota_saida = i.sequencial_nota_saida\n"
                 "          join orbek_ven.item_pedido ip on ip.sequencial_pedido = n.sequencial_pedido\n"
                 "                                     and ip.sequencial_produto = i.sequencial_produto\n"
                 "         where i.sequencial_nota_saida = :NOTA::double precision and ip.id_cultura is null) x",
                 {{"NOTA", db::Value(SequencialNotaSaida)}});
    // An aggregate without grouping returns one row even when nothing matched, with null in it, so
    // the null test is what detects that no product lacks a crop.
    return q.IsEmpty() || q.Fields(0).isNull() ? std::string() : q.Fields(0).asString();
}

// The query is built from the parameter because tela_ is declared after it and is not yet bound at
// that point. Only the text is set here; opening waits until key 1 has been filled.
TF_Receituarios::TF_Receituarios(TelaNotaFaturada& Tela) : Q_ReceituarioB(Tela.Banco()), tela_(Tela) {
    Q_ReceituarioB.SQL().setText(SqlReceituario(false));
}

const std::vector<std::string>& TF_Receituarios::Colunas() {
    static const std::vector<std::string> c = {"Receita", "Nota", "Produto", "Cliente", "Propriedade", "Cultura",
                                               "Diagnóstico"};
    return c;
}

// Returns 0 when there is no current row, so callers need no check of their own before looking it
// up in Selecionados.
double TF_Receituarios::Atual() const {
    if (!Q_ReceituarioB.Active() || Q_ReceituarioB.IsEmpty()) return 0;
    return Q_ReceituarioB.FieldByName("id_emissao_receituario").asFloat();
}

void TF_Receituarios::btSelecionaTodosClick() {
    if (!Q_ReceituarioB.Active()) return;
    ExibicaoSuspensa exibicao(Q_ReceituarioB);
    // Atual reads the row the cursor stands on, so the loop has to move the query itself. The ids
    // are added to what is already selected, and the set ignores repeats. Afterwards the list
    // stands on its first row.
    for (Q_ReceituarioB.First(); !Q_ReceituarioB.Eof(); Q_ReceituarioB.Next()) Selecionados.insert(Atual());
    Q_ReceituarioB.First();
}

void TF_Receituarios::b_imprimirClick() {
    db::Database& b = tela_.Banco();
    LimpaClausulaIn(0, b);
    // Having a selection is not enough; the current row has to be part of it. With 7 and 9
    // selected and the cursor on 8, the action is refused. Key 0 is already empty by then, so no
    // earlier choice stays behind.
    if (Selecionados.empty() || !Selecionados.count(Atual()))
        throw Refusal("ATENÇÃO: É necessário selecionar o(s) receituario(s) !", Refusal::Kind::Information);
    std::vector<db::Value> chaves;
    for (double s : Selecionados) chaves.emplace_back(std::floor(s));
    InsereClausulaIn(0, chaves, b);
    // The screen's method takes no arguments: it finds the chosen prescriptions only through key
    // 0, which has to be filled before this call.
    tela_.Imprime_Receituario();
}

void TelaNotaFaturada::b_receituarioClick() {
    if (!Botoes.ReceituarioVisivel) return;
    // Without the list to show them, nothing is issued.
    if (!MostraReceituarios)
        throw Refusal("A lista de receituários não pode ser mostrada nesta tela.", Refusal::Kind::Information);
    // The dialog object is local and goes to the hook by reference, so the hook has to be done
    // with it when it returns.
    TF_Receituarios F_Receituarios(*this);
    F_Receituarios.Q_ReceituarioB.Close();
    // Key 1 starts empty and gains one note at a time in the loop below; what it holds at the end
    // is exactly what the list shows.
    LimpaClausulaIn(1, banco_);
    if (Selecionadas.empty() || !Selecionadas.count(NotaAtual())) throw Refusal(kSelecioneNota, Refusal::Kind::Information);
    // The crop warning concerns the current note only.
    const std::string semCultura = ProdutosSemCultura(banco_, NotaAtual());
    if (!semCultura.empty())
        ui::information(ui::u("As receitas para os produtos " + semCultura +
                          " não foram geradas porque não possuem culturas no cadastro de pedidos !"));
    double agronomo = 0;
    bool escolhido = false;
    // The loop moves the notes query to each selected note, so the user's row is remembered here
    // and restored after it.
    const double posicao = NotaAtual();
    {
        ExibicaoSuspensa exibicao(Q_Nota_Fiscal);
        for (double s : Selecionadas) {
            // A selected note that cannot be found in the open list is passed over.
            if (!VaiPara(s)) continue;
            const double chave = std::floor(s);
            const double emitidas = valor("select count(*) from orbek_agr.emissao_receituario e"
                                          " join orbek_ven.item_saida_produto i on i.id_item_saida_produto = e.id_item_saida_produto"
                                          " where i.sequencial_nota_saida = :p1",
                                          {db::Value(chave)})
                                        .toDouble();
            const std::string situacao = Q_Nota_Fiscal.FieldByName("descricao_situacao").asString();
            // These notes are skipped before the count is looked at, so they do not enter the list
            // even if they already have prescriptions.
            if (situacao == "Cancelada" || situacao == "Denegada") continue;
            // Notes with prescriptions are only listed. Calling the package just for the others
            // keeps a second click from issuing them again.
            if (emitidas > 0) {
                InsereClausulaIn(1, std::vector<db::Value>{db::Value(chave)}, banco_);
                continue;
            }
            // The agronomist is asked for only when a note needs one, and the answer serves the
            // rest of the run. With three notes of which the first is already issued, the question
            // comes at the second and the third reuses the answer; if all are issued, it does not
            // come at all.
            if (!escolhido) {
                if (PesquisaAgronomo) {
                    escolhido = PesquisaAgronomo(agronomo);
                } else {
                    // Only agronomists with at least one ART not yet closed are offered.
                    const db::Value v = AbrePesquisaGlobal(
                        "select a.nome as \"Nome\", a.id_agronomo as \"Código\", a.cpf as \"CPF\" from orbek_agr.agronomo a"
                        " where exists (select 1 from orbek_agr.agronomo_art r where r.id_agronomo = a.id_agronomo"
                        " and r.encerrado = 0) and upper(a.nome) like :wordsearch order by a.nome",
                        2, true);
                    escolhido = !v.isNull();
                    if (escolhido) agronomo = v.toDouble();
                }
                if (!escolhido) continue;  // offered again at the next note that needs it
            }
            // The note joins the list and is issued in one unit: a failed issue leaves neither.
            db::EmTransacao(banco_, "emite_receituario", [&] {
                InsereClausulaIn(1, std::vector<db::Value>{db::Value(chave)}, banco_);
                banco_.execute("call pkg_emissao_receituario.imprime_receituario($1, $2)",
                               {db::Value(agronomo), db::Value(chave)});
            });
        }
        VaiPara(posicao);
    }
    // Opened only now because the query reads key 1 at this moment; notes added later would not
    // show.
    F_Receituarios.Q_ReceituarioB.Open();
    MostraReceituarios(F_Receituarios);
}

// Prints one page per row found under key 0 and returns what the print step reports. Each Imp call
// gives line, column and text, and the positions follow the pre-printed form, so changing one
// moves the text off its box.
bool TelaNotaFaturada::Imprime_Receituario() {
    db::Query Q_Receituario(banco_);
    Q_Receituario.SQL().setText(SqlReceituario(true));
    Q_Receituario.Open();
    textprint::TextPrinter& p = RDReceituario;
    ConfiguraImpressoraNota(p, "RDReceituario");
    p.setTamanhoQteLinhas(66);
    p.setTamanhoQteColunas(166);
    p.setFonteTamanhoPadrao(textprint::Pitch::S12cpp);
    p.Abrir();
    const textprint::Attributes comprimido{textprint::comp17};
    auto texto = [&](const char* Campo) { return Q_Receituario.FieldByName(Campo).asString(); };
    auto numero = [&](const char* Campo) { return Q_Receituario.FieldByName(Campo).asFloat(); };
    bool primeira = true;
    for (Q_Receituario.First(); !Q_Receituario.Eof(); Q_Receituario.Next()) {
        // The page break comes before each row but the first, so no blank form is fed after the
        // last one.
        if (!primeira) p.Novapagina();
        primeira = false;
        p.Imp(5, 49, AlinhaDireita(db::fixedNumber(numero("numero_receita"), 0), 8));
        p.Imp(5, 70, AlinhaDireita(db::fixedNumber(numero("numero_art"), 0), 12));
        p.Imp(8, 5, texto("razao_social_cliente"));
        p.Imp(10, 60, texto("nota_saida"));
        p.Imp(11, 5, texto("nome_propriedade"));
        p.Imp(14, 5, texto("descricao_cultura"));
        p.Imp(14, 30, texto("diagnostico"));
        p.ImpF(18, 5, texto("nome_comercial"), comprimido);
        // Shows at least two and at most six decimals, in keeping with the query's rounding to
        // six: 2.5 has two decimals, 0.123456 keeps all of them.
        p.ImpF(18, 30, AlinhaDireita(formata(numero("area"), ",0.00####"), 12), comprimido);
        p.ImpF(18, 40, texto("descricao_unidade_area"), comprimido);
        p.Imp(18, 50, texto("dosagem_aplicacao"));
        p.Imp(18, 78, AlinhaDireita(db::fixedNumber(numero("numero_aplicacao"), 0), 3));
        p.ImpF(21, 5, texto("formulacao"), comprimido);
        p.Imp(21, 30, texto("modalidade_aplicacao"));
        p.Imp(21, 71, formata(numero("total_adquirir"), ",0.0000"));
        p.Imp(21, 90, texto("medida_adquirir"));
        p.ImpF(24, 5, texto("concentracao"), comprimido);
        p.Imp(24, 30, texto("epoca_aplicacao"));
        p.Imp(24, 71, texto("intervalo_seguranca"));
        imprimeBloco(p, 26, texto("manejo"), 11);
        imprimeBloco(p, 37, texto("recomendacao"), 13);
        p.Imp(52, 26, texto("nome_agronomo"));
        p.Imp(54, 12, texto("endereco_agronomo"));
        const db::Field& emissao = Q_Receituario.FieldByName("data_emissao");
        // A missing issue date prints as blank instead of being converted.
        p.Imp(56, 7, emissao.isNull() ? std::string() : emissao.asDateTime().date().toString());
        p.Imp(56, 32, texto("cpf_agronomo"));
        p.Imp(56, 60, texto("crea_agronomo"));
        p.Imp(56, 82, texto("visto_agronomo"));
    }
    // All pages are already in p, so the query is not needed while the user deals with the
    // printer.
    Q_Receituario.Close();
    const bool impresso = ImprimeTexto ? ImprimeTexto(p) : p.Setup();
    // The printer is closed whether or not the user went through with the printing, and the result
    // is kept for the return.
    p.Fechar();
    return impresso;
}

} // namespace orbek
