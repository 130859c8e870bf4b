/*
 * Prints the transit guide or the sanitary certificate of one issued note on a text printer. A
 * form is made from the list's current row or from a document id, and FormShow loads its defaults.
 * B_VisualizaClick runs the goods query, sizes the page for the configured routine, opens the
 * print and calls that routine, which reaches the form through a global pointer. The totals blocks
 * write at fixed rows and columns, taking values from the query, the operator's fields and the
 * running totals; metodoC, dadosEmpresa and ImprimeDiversos decide positions and texts.
 */
#include "outgoing/u_rel_nota_avulsa_certificado.h"

#include "forms/rotinas_impressao_nota.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "outgoing/u_nota_avulsa.h"
#include "platform/db/errors.h"
#include "platform/report/display_format.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>

namespace orbek {

// Set only while a print routine runs and null again afterwards; it does not own the form.
TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;

namespace {

// This name counts twice: as the configured guide it switches the goods query to its Lintre form,
// and in GeometriaGuiaTransito it selects the page size.
const char* const kGuiaTrabu = "ex_impressao_guia_transito_trabu";

// The note's goods grouped by product, only for an issued note ('I'); Lintre adds the product's
// SIF code to the grouping and drops the issue date.
std::string sqlRelatorio(bool Lintre) {
    // Both pieces are empty in one of the two forms, and the grouping below must change with them:
    // a column selected without being grouped would make the statement fail.
    const std::string sifProduto = Lintre ? ", (i.codigo_produto || '/' || coalesce(e.sif, ''))::varchar codigo_produto_sif" : "";
    const std::string dataEmissao = Lintre ? "" : ", n.data_emissao";
    // The inner query sums the items per product; the outer one adds values for the whole print to
    // every row without merging rows. If all rows agree, the common value is given, otherwise
    // 'DIVERSOS', or a range such as "120 a 125" for note numbers. quantidade_total counts the
    // grouped rows: quantities 10, 20 and 5 give 3, not 35, while peso_total does add the weights.
    // The lateral join takes one product row per code, so a code registered twice does not double
    // an item's sums.
    std::string s =
        "select /*--GESTÃO VENDAS*/ g.*,"
        "       case when min(g.nota_saida) over () = max(g.nota_saida) over () then g.nota_saida::bigint::text"
        "            else min(g.nota_saida) over ()::bigint::text || ' a ' || max(g.nota_saida) over ()::bigint::text end notas,"
        "       case when min(g.consignatario_linha) over () = max(g.consignatario_linha) over ()"
        "            then g.consignatario_linha else 'DIVERSOS' end consignatario,"
        "       case when min(g.destino_linha) over () = max(g.destino_linha) over ()"
        "            then g.destino_linha else 'DIVERSOS' end destino,"
        "       case when min(g.endereco_destino_linha) over () = max(g.endereco_destino_linha) over ()"
        "            then g.endereco_destino_linha else 'DIVERSOS' end endereco_destino,"
        "       count(*) over () quantidade_total, sum(g.peso) over () peso_total"
        "  from (select coalesce(p.descricao_certificado, i.descricao)::varchar descricao,"
        "               i.codigo_unidade_medida volume1, p.especie_volume volume2,"
        "               case when i.codigo_produto is null then i.codigo_unidade_medida else p.especie_volume end natureza_volume,"
        "               (coalesce(e.municipio, '') || ' - ' || coalesce(e.uf, ''))::varchar ponto_embarque, e.municipio cidade,"
        "               trim(coalesce(e.endereco, '') || ' ' || coalesce(e.numero, ''))::varchar endereco_origem,"
        "               e.razao_social remetente, e.razao_social embarcador,"
        "               coalesce(e.nome_fantasia, e.razao_social) estabelecimento_origem, e.sif,"
        "               coalesce(n.marca, ' ') marca, sum(coalesce(i.quantidade, 0)) quantidade, sum(coalesce(i.peso, 0)) peso,"
        "               n.nota_saida" + dataEmissao + ", i.codigo_produto produto" + sifProduto + ","
        "               coalesce(cl.nome_cliente, '') consignatario_linha,"
        "               (coalesce(cl.cidade, '') || ' - ' || coalesce(cl.uf, ''))::varchar destino_linha,"
        "               trim(coalesce(cl.endereco, '') || ' ' || coalesce(cl.numero, ''))::varchar endereco_destino_linha"
        "          from orbek_mat.nota_saida n"
        "          join orbek_mat.item_nota_servico i on i.sequencial_nota_saida = n.sequencial_nota_saida"
        "          join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa"
        "          left join orbek_fin.cliente cl on cl.codigo_cliente = n.codigo_cliente"
        "          left join lateral (select pr.descricao_certificado, pr.especie_volume from orbek_ven.produto pr"
        "                              where pr.codigo_produto = i.codigo_produto order by pr.sequencial_produto limit 1) p on true"
        "         where n.sequencial_nota_saida = :NOTA_SAIDA::double precision and n.situacao = 'I'"
        "         group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, n.nota_saida" + dataEmissao + ", i.codigo_produto" +
        (Lintre ? ", e.sif" : "") + ", cl.nome_cliente, cl.cidade, cl.uf, cl.endereco, cl.numero) g"
        " order by g.descricao";
    return s;
}

// A column the query lacks and a null value both give an empty text, so callers need not know
// which form of the statement is open.
std::string texto(db::Query& q, const char* c) {
    db::Field* f = q.FindField(c);
    return f && !f->isNull() ? f->asString() : std::string();
}

// An unset key gives an empty text. Blanks at the ends are removed, so a routine name can be
// compared directly.
std::string config(const char* Chave) {
    const db::Value v = LeConfiguracao(Chave);
    return v.isNull() ? std::string() : AparaTexto(v.toString());
}

// Two digits are the minimum, not the limit: 5 gives "05" and 123 stays "123".
std::string doisDigitos(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

} // namespace

// The name is trimmed and compared exactly, capitals included. An unknown routine keeps 44 lines
// by 136 columns and leaves line spacing and pitch empty, which tells B_VisualizaClick not to
// touch those printer settings.
GeometriaCertificado GeometriaGuiaTransito(const std::string& Rotina, bool Comestivel) {
    const std::string r = AparaTexto(Rotina);
    GeometriaCertificado g{44, 136, std::nullopt, std::nullopt, false};
    // Sets all four measures together, so a routine never mixes its own with the defaults; an
    // empty argument means "leave the printer as it is".
    auto com = [&](int l, int c, std::optional<int> lpp, std::optional<int> cpi) {
        g.Linhas = l;
        g.Colunas = c;
        g.Lpp = lpp;
        g.Cpi = cpi;
    };
    if (r == "ex_impressao_guia_transito_pelmar_para") com(51, 136, {}, {});
    else if (r == "ex_impressao_guia_transito_quevira" || r == "ex_ImpressaoGuiaTransitoQueviraTrabu" ||
             r == "ex_impressao_guia_transito_quevira_olvantes")
        com(57, 155, 8, 20);
    else if (r == kGuiaTrabu) com(44, 136, 6, 20);
    else if (r == "ex_impressao_guia_transito_muskerva") com(64, 160, 8, 17);
    else if (r == "ex_impressao_guia_transito_caldurino") com(51, 136, 6, 17);
    else if (r == "ex_ImpressaoGuiaTransitoDelquin") com(48, 133, 6, 17);
    else if (r == "ex_impressao_guia_transito_tuz_melvia") com(64, 133, 8, 17);
    else if (r == "ex_impressao_guia_transito_lintre_perovanelha") com(48, 136, {}, {});
    else if (r == "ex_impressao_guia_transito_kdw_beef") {
        // The goods choose between two forms: 63 lines at 8 per inch, about 7.9 inches, for edible
        // products, or 44 lines at 6 per inch, about 7.3 inches, for the others.
        if (Comestivel) com(63, 140, 8, 17);
        else com(44, 136, 6, 17);
        // Tells the caller that the answer depends on the goods, so it must query them and ask for
        // the geometry again.
        g.Comestivel = true;
    } else if (r == "ex_impressao_guia_transito_vqz_alimentos") {
        // The size is the same for both kinds of goods, but the flag still makes the caller fill
        // layout_comestivel.
        com(44, 136, 6, 17);
        g.Comestivel = true;
    }
    return g;
}

// Unlike the guide, the default has no column count, so an unknown routine changes only the number
// of lines. The edible flag stays false for every certificate, so the goods are not queried for
// it.
GeometriaCertificado GeometriaCertificadoSanitario(const std::string& Rotina) {
    const std::string r = AparaTexto(Rotina);
    GeometriaCertificado g{44, std::nullopt, std::nullopt, std::nullopt, false};
    auto com = [&](int l, int c, int lpp, int cpi) {
        g.Linhas = l;
        g.Colunas = c;
        g.Lpp = lpp;
        g.Cpi = cpi;
    };
    // Only the line count differs here; columns, spacing and pitch stay as the printer has them.
    if (r == "ex_impressao_certificado_sanitario_dervonia" || r == "ex_impressao_certificado_sanitario_pelmar_para")
        g.Linhas = 51;
    else if (r == "ex_impressao_certificado_sanitario_quevira" || r == "ex_impressao_certificado_sanitario_gorvel" ||
             r == "ex_impressao_certificado_sanitario_quevira_olvantes" ||
             r == "ex_ImpressaoCertificadoSanitarioQueviraTrabu" || r == "ex_impressao_certificado_sanitario_quevira_vestrano")
        com(57, 155, 8, 20);
    else if (r == "ex_impressao_certificado_sanitario_muskerva") com(64, 160, 8, 17);
    else if (r == "ex_ImpressaoCertificadoSanitarioDelquin") com(48, 133, 6, 17);
    else if (r == "ex_impressao_certificado_sanitario_tuz_melvia") com(64, 133, 8, 17);
    else if (r == "ex_impressao_certificado_sanitario_kdw_beef") com(44, 136, 6, 17);
    else if (r == "ex_impressao_certificado_sanitario_vqz_alimentos") com(48, 136, 6, 17);
    return g;
}

// Works on a copy. A line break is replaced by one blank, not removed, so the result is as long as
// the input and the characters after it keep their columns.
std::string RemoveChar(const std::string& Linha) {
    std::string s = Linha;
    // The trimmed length: blanks and control characters off both ends.
    std::size_t ini = 0, fim = s.size();
    while (ini < fim && static_cast<unsigned char>(s[ini]) <= ' ') ++ini;
    while (fim > ini && static_cast<unsigned char>(s[fim - 1]) <= ' ') --fim;
    const std::size_t n = fim - ini;
    for (std::size_t i = 0; i < n; ++i)
        if (s[i] == '\r' || s[i] == '\n') s[i] = ' ';
    return s;
}

TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(double SequencialNotaSaida,
                                                                                 double Empresa, db::Database* Banco)
    : nota_(SequencialNotaSaida), empresa_(Empresa) {
    // Without a database the queries keep the one they were created with, and the company query
    // below borrows it from Q_Relatorio.
    if (Banco)
        for (db::Query* q : {&Q_Relatorio, &Q_Verifica_Imprime_Dados, &Q_Parametro_Impressao}) q->setDatabase(Banco);
    // A starting statement only: B_VisualizaClick sets it again on each print, since the
    // configured guide decides which form is needed.
    Q_Relatorio.SQL().setText(sqlRelatorio(false));
    Q_Verifica_Imprime_Dados.SQL().setText(
        "select coalesce(imprime_dados_certificado, 0) imprime_dados_certificado from orbek_ven.parametros"
        " where codigo_empresa = :EMPRESA::double precision");
    Q_Parametro_Impressao.SQL().setText(
        "select /*PRG 6005*/ coalesce(serie_certificado, '1') serie, coalesce(graus_certificado, '0') graus,"
        "       coalesce(vias_certificado, 3) vias, coalesce(informar_numero_sif, 0) informar_numero_sif"
        "  from orbek_ven.parametros where codigo_empresa = :EMPRESA::double precision");
    // Epson text printer on the print queue: portrait, one copy, accents removed by the ESC/P
    // encoder; 44 lines x 142 columns, 6 lpi, 17 cpi.
    RDprint1.setNumerodeCopias(1);
    // Starting page for each new form. B_VisualizaClick replaces the line count every time, but
    // the other measures only when the routine's geometry gives them.
    RDprint1.setTamanhoQteLinhas(44);
    RDprint1.setTamanhoQteColunas(142);
    RDprint1.setTamanhoQteLPP(textprint::LinesPerInch::Seis);
    RDprint1.setFonteTamanhoPadrao(textprint::Pitch::S17cpp);
    RDprint1.setTitle("Rdprint Preview");
    db::Query e(Banco ? *Banco : *Q_Relatorio.database());
    // Both parts are coalesced, so a company without city and state gives " - " and not an empty
    // text.
    e.SQL().setText("select (coalesce(municipio, '') || ' - ' || coalesce(uf, ''))::varchar cidade, razao_social nome_empresa"
                    "  from orbek_fis.empresa where codigo_empresa = :EMPRESA::double precision");
    e.ParamByName("EMPRESA").setAsFloat(Empresa);
    e.Open();
    CidadeEmpresa = texto(e, "CIDADE");
    NomeEmpresa = texto(e, "NOME_EMPRESA");
    TextoInspecao = config("texto_inspecao_certificado");
    TextoInspecaoCaldurino = config("texto_inspecao_caldurino");
}

// Takes the list's current row, not its marked rows, with the list's company and database. A
// closed or empty list is refused before any form is made.
std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> TF_Rel_Nota_Avulsa_Certificado_Inspecao::ParaLista(
    TF_Nota_Avulsa& Lista) {
    if (!Lista.Q_Nota_Saida.Active() || Lista.Q_Nota_Saida.IsEmpty())
        throw Refusal("Nenhum documento selecionado para imprimir o certificado!", Refusal::Kind::Information);
    return std::make_unique<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(
        Lista.Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat(), Lista.Empresa, Lista.Q_Nota_Saida.database());
}

// Finds the stand-alone note behind a fiscal document. Zero or negative keys are refused without a
// query, and a document with no note of origin 'M' in that company is refused with its own
// message.
std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> TF_Rel_Nota_Avulsa_Certificado_Inspecao::ParaDocumento(
    double IdNotaFiscal, double Empresa, db::Database* Banco) {
    if (IdNotaFiscal <= 0 || Empresa <= 0)
        throw Refusal("Nenhum documento selecionado para imprimir o certificado!", Refusal::Kind::Information);
    db::Query q;
    if (Banco) q.setDatabase(Banco);
    q.SQL().setText("select n.sequencial_nota_saida from orbek_mat.nota_saida n"
                    " where n.id_nota_fiscal = :ID::double precision and n.codigo_empresa = :EMPRESA::double precision"
                    "   and n.origem = 'M' order by n.sequencial_nota_saida");
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.Open();
    if (q.IsEmpty())
        throw Refusal("Documento selecionado não possui Nota Fiscal de Saída Avulsa para imprimir o certificado!",
                      Refusal::Kind::Information);
    // If several notes share the document, the ordering makes this the one with the lowest
    // sequence number.
    return std::make_unique<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(q.Fields(0).asFloat(), Empresa, Banco);
}

// Closes and reopens the parameter queries, so each showing sees the present settings. A company
// without a parameter row leaves series, degrees and copies as they were.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow() {
    for (db::Query* q : {&Q_Verifica_Imprime_Dados, &Q_Parametro_Impressao}) {
        q->Close();
        q->ParamByName("EMPRESA").setAsFloat(empresa_);
        q->Open();
    }
    if (!Q_Parametro_Impressao.IsEmpty()) {
        edSerie = texto(Q_Parametro_Impressao, "SERIE");
        edGrau1 = texto(Q_Parametro_Impressao, "GRAUS");
        edVias = static_cast<int>(Q_Parametro_Impressao.FieldByName("VIAS").asFloat());
    }
    // Only the value 1 turns the number on. EdtSif is cleared first, so no earlier number remains
    // when the setting is off.
    const bool informa = !Q_Parametro_Impressao.IsEmpty() && Q_Parametro_Impressao.FieldByName("INFORMAR_NUMERO_SIF").asFloat() == 1;
    EdtSifVisivel = informa;
    EdtSif.clear();
    if (informa) {
        db::Query e(*Q_Relatorio.database());
        e.SQL().setText("select sif from orbek_fis.empresa where codigo_empresa = :EMPRESA::double precision");
        e.ParamByName("EMPRESA").setValue(EmpresaAtual(Q_Relatorio.database()));
        e.Open();
        EdtSif = texto(e, "SIF");
    }
}

// Visualiza chooses preview or direct printing. Everything that can stop the print for want of
// data comes before Abrir, so those exits have no open print to close.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick(bool Visualiza) {
    if (rgTipoDocumento != 0 && rgTipoDocumento != 1) {
        ui::information(ui::u("Informe o tipo de Documento para imprimir!"));
        return;
    }
    // Read for the certificate as well, because the configured guide decides the form of the goods
    // query for both documents.
    const std::string guia = config("imprime_guia_transito");
    Q_Relatorio.Close();
    Q_Relatorio.SQL().setText(sqlRelatorio(guia == kGuiaTrabu));
    Q_Relatorio.ParamByName("NOTA_SAIDA").setAsFloat(nota_);
    Q_Relatorio.Open();
    if (Q_Relatorio.IsEmpty()) {
        ui::error(ui::u("Não há produtos para imprimir!"));
        return;
    }
    RDprint1.setPreview(Visualiza);
    // 0 is the guide and 1 the certificate; other values were turned away above. This choice
    // settles the routine, the geometry table and the error text.
    const bool ehGuia = rgTipoDocumento == 0;
    const std::string rotina = ehGuia ? guia : config("imprime_certificado_inspecao");
    GeometriaCertificado g = ehGuia ? GeometriaGuiaTransito(rotina) : GeometriaCertificadoSanitario(rotina);
    // The first geometry was asked without knowing the goods. Now they are checked and the size is
    // taken again; only guides can get here, so using the guide's table is right.
    if (g.Comestivel) {
        layout_comestivel = VerificaProdutoComestivelNaoComestivel();
        g = GeometriaGuiaTransito(rotina, layout_comestivel == 1);
    }
    RDprint1.setTamanhoQteLinhas(g.Linhas);
    // An empty measure keeps what the printer holds: the constructor's 142 columns on a first
    // print, or the setting left by an earlier print from this form.
    if (g.Colunas) RDprint1.setTamanhoQteColunas(*g.Colunas);
    if (g.Lpp) RDprint1.setTamanhoQteLPP(*g.Lpp == 8 ? textprint::LinesPerInch::Oito : textprint::LinesPerInch::Seis);
    // The printer's default pitches are 10, 12 and 17 cpi: a 20-cpi form keeps the page's pitch and
    // its routine prints in the 20-cpi attribute.
    if (g.Cpi && *g.Cpi == 17) RDprint1.setFonteTamanhoPadrao(textprint::Pitch::S17cpp);
    // The routine receives the address of this pointer, so it must be set before the call. The
    // local guard clears it on every way out, including an exception, so it does not outlive the
    // print.
    F_Rel_Nota_Avulsa_Certificado_Inspecao = this;
    struct Solta {
        ~Solta() { F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr; }
    } solta;
    RDprint1.Abrir();
    ++ImpressoesAbertas;
    // Each way out closes the print opened above. A routine that cannot be loaded is reported here
    // and ends the print; other errors pass on to the caller after the close.
    try {
        ExecutaRotinaImpressao<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(rotina, &F_Rel_Nota_Avulsa_Certificado_Inspecao);
    } catch (const ErroCarregandoDll&) {
        RDprint1.Fechar();
        ui::error(ui::u(ehGuia ? "Não foi possível executar a impressão da(s) guia(s) de transito!"
                               : "Não foi possível executar a impressão do(s) certificado(s) sanitário!"));
        return;
    } catch (...) {
        RDprint1.Fechar();
        throw;
    }
    RDprint1.Fechar();
}

// Returns the highest value among the note's products: with 1 and 0 mixed, the descending order
// puts 1 first, so one edible product makes the whole note edible.
int TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaProdutoComestivelNaoComestivel() {
    // By the note's key: a note number repeats across companies and series.
    db::Query q(*Q_Relatorio.database());
    q.SQL().setText("select /*PRG#8939*/ distinct coalesce(p.comestivel, 0) comestivel"
                    "  from orbek_mat.item_nota_servico i"
                    "  join orbek_ven.produto p on p.codigo_produto = i.codigo_produto"
                    " where i.sequencial_nota_saida = :NOTA::double precision"
                    " order by 1 desc");
    q.ParamByName("NOTA").setAsFloat(nota_);
    q.Open();
    // Items without a registered product drop out of the join, so a note made up only of such
    // items stops here even though the goods query had rows. It runs before the print is opened,
    // so the abort leaves nothing to close.
    if (q.IsEmpty()) {
        ui::error(ui::u("Não há produtos para imprimir!"));
        throw SilentAbort();
    }
    return static_cast<int>(q.Fields(0).asFloat());
}

// Compares the saved first consignee and destination with those of the current row. The decision
// is made at the first call and kept while ChecouDiversos is true; later calls only refresh the
// final pair.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaDiversos() {
    Consignatario_Fim = campo("CONSIGNATARIO");
    Destino_Fim = campo("DESTINO");
    if (!ChecouDiversos) {
        ImprimeDiversos = Consignatario_Ini != Consignatario_Fim && Destino_Ini != Destino_Fim;
        ChecouDiversos = true;
    }
}

// ---- Pieces of the totals blocks ----

std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::campo(const char* Nome) {
    // Reads the current row of the goods query, so the result depends on where the print routine
    // has left it.
    return Q_Relatorio.Active() ? texto(Q_Relatorio, Nome) : std::string();
}

bool TF_Rel_Nota_Avulsa_Certificado_Inspecao::metodoC() const {
    // Read at the first call and kept for the form's life, so all blocks use the same columns even
    // if the setting changes meanwhile. The cast lets a const method fill this cache.
    if (!metodo_) const_cast<std::optional<std::string>&>(metodo_) = config("calculo_faturamento");
    return *metodo_ == "METODO_C";
}

// Opens the query if FormShow has not run, so a print without the window works too. No parameter
// row counts as "no".
bool TF_Rel_Nota_Avulsa_Certificado_Inspecao::dadosEmpresa() {
    if (!Q_Verifica_Imprime_Dados.Active()) {
        Q_Verifica_Imprime_Dados.ParamByName("EMPRESA").setAsFloat(empresa_);
        Q_Verifica_Imprime_Dados.Open();
    }
    return !Q_Verifica_Imprime_Dados.IsEmpty() && Q_Verifica_Imprime_Dados.Fields(0).asFloat() == 1;
}

std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::origem(bool Caldurino) {
    // The operator's establishment is used only when the Caldurino block asks for it and it is not
    // blank; otherwise the query's name stands. An empty EdtSif still leaves the " - S.I.F "
    // label.
    std::string estabelecimento = AparaTexto(edtEstabelecimentoOrigem);
    if (!Caldurino || estabelecimento.empty()) estabelecimento = campo("ESTABELECIMENTO_ORIGEM");
    return estabelecimento + " - S.I.F " + EdtSif;
}

// Uses the consignee saved in Consignatario_Ini, whereas destino reads the current row, so the two
// may come from different rows.
std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::consignatario() const {
    return ImprimeDiversos ? std::string("DIVERSOS") : Consignatario_Ini;
}

std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::destino() { return ImprimeDiversos ? std::string("DIVERSOS") : campo("DESTINO"); }

// With the company data on, "CAMINHAO" becomes "Rodoviário - CAMINHAO"; otherwise the operator's
// text goes out alone.
std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::transporte() {
    return (dadosEmpresa() ? std::string("Rodoviário - ") : std::string()) + edMeioTransporte;
}

// Padded to 15 so that the decimals of different totals line up: 1234.5 with its separators and
// three decimals takes 9 characters and gets 6 blanks before it. The total is the form's running
// sum, not a query column.
std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::peso() const {
    return AlinhaDireita(report::formatFloat(Total_Peso, QStringLiteral(",0.000")).toStdString(), 15);
}

std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::quantidade() const {
    return AlinhaDireita(report::formatFloat(Total_Quantidade, QStringLiteral(",0.00")).toStdString(), 10);
}

std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::graus() const { return edGrau1 + " " + edGrau2; }

// Seconds are fixed at zero: hour 7 and minute 5 give "07:05:00".
std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::horaLacre() const {
    return doisDigitos(HoraLacre) + ":" + doisDigitos(MinutoLacre) + ":00";
}

std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::vias() const { return doisDigitos(edVias); }

// Col shifts every field sideways by the same amount, here and in data, so a whole block can be
// moved without changing its columns; rows have no such offset.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::imp(int Linha, int Coluna, const std::string& Texto) {
    RDprint1.ImpF(Linha, Col + Coluna, Texto, textprint::Attributes{textprint::comp17});
}

// The date line in normal type: the city right-aligned in 24 and ",", the day, the month's name and
// the year; today's date, or the note's issue date.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::data(int Linha, std::optional<int> ColunaCidade, int ColunaDia,
                                                   int ColunaMes, int ColunaAno, bool AnoCurto, bool DataNota) {
    // The server's date is the starting value, so the workstation's clock does not matter. It also
    // remains when the note's date is wanted but absent, as in the Lintre statement, which has no
    // DATA_EMISSAO.
    db::DateTime d = DataHoraServidor(Q_Relatorio.database()).date();
    if (DataNota) {
        db::Field* f = Q_Relatorio.FindField("DATA_EMISSAO");
        if (f && !f->isNull()) d = f->asDateTime();
    }
    // Without a city column the city is left out and only day, month and year are written.
    if (ColunaCidade) RDprint1.Imp(Linha, Col + *ColunaCidade, AlinhaDireita(campo("CIDADE"), 24) + ",");
    RDprint1.Imp(Linha, Col + ColunaDia, doisDigitos(d.day()));
    RDprint1.Imp(Linha, Col + ColunaMes, NomeMes(d.month()));
    const std::string ano = std::to_string(d.year());
    // The short form keeps the last two digits: 2024 gives "24".
    RDprint1.Imp(Linha, Col + ColunaAno, AnoCurto ? ano.substr(ano.size() - 2) : ano);
}

// ---- Totals blocks ----

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario() {
    // Two layouts share this block: under metodoC most fields stand further left and the boarding
    // place, sender and shipper are added. Both settings are read once, so the whole block follows
    // the same choice.
    const bool m = metodoC();
    const bool dados = dadosEmpresa();
    imp(23, m ? 24 : 32, campo("NOTAS"));
    imp(23, m ? 44 : 60, edSerie);
    imp(23, m ? 66 : 76, peso());
    imp(23, m ? 87 : 97, quantidade());
    imp(23, m ? 103 : 113, graus());
    if (m) {
        imp(26, 31, campo("PONTO_EMBARQUE"));
        imp(26, 95, campo("REMETENTE"));
    } else if (!ImprimeDiversos) {
        imp(26, 95, consignatario());
    }
    if (dados) {
        imp(26, 37, CidadeEmpresa);
        imp(26, 103, NomeEmpresa);
    }
    imp(27, m ? 25 : 33, "LINTRE");
    // Several consignees are announced here in both layouts; a single one goes to this row only
    // under metodoC, as the other layout already has it on row 26.
    if (ImprimeDiversos) imp(27, m ? 89 : 103, "DIVERSOS");
    else if (m) imp(27, 99, consignatario());
    if (m) imp(28, 97, campo("EMBARCADOR"));
    if (dados) {
        imp(28, 47, TextoInspecao);
        imp(28, 103, NomeEmpresa);
    }
    // The company data fixes the column at 39 for both layouts; without it the column depends on
    // metodoC.
    imp(29, dados ? 39 : (m ? 28 : 35), transporte());
    if (ImprimeDiversos) imp(29, 96, "DIVERSOS");
    else imp(29, m ? 92 : 96, destino());
    imp(30, m ? 38 : 47, horaLacre());
    imp(30, m ? 89 : 100, edNumeroLacre);
    imp(31, m ? 79 : 87, vias());
    data(34, std::nullopt, m ? 87 : 94, m ? 97 : 106, m ? 122 : 135, false, false);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioMusKerva() {
    // This form has one layout, so metodoC is not consulted; only the company data changes what is
    // written.
    const bool dados = dadosEmpresa();
    imp(38, 25, campo("NOTAS"));
    imp(38, 83, edSerie);
    imp(38, 135, graus());
    imp(41, 34, campo("PONTO_EMBARQUE"));
    imp(41, 101, campo("REMETENTE"));
    imp(42, 103, consignatario());
    if (dados) {
        // Both at the same place: the company name covers the inspection text.
        imp(43, 41, TextoInspecao);
        imp(43, 41, NomeEmpresa);
    } else {
        imp(43, 41, origem());
    }
    imp(43, 100, campo("EMBARCADOR"));
    imp(44, 33, transporte());
    imp(44, 98, destino());
    imp(45, 48, horaLacre());
    imp(46, 30, edNumeroLacre);
    imp(47, 99, vias());
    data(51, 68, 114, 125, 151, false, false);
}

// The guide and the certificate share one block here, so a change to either form's positions moves
// both.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoMusKerva() { ImprimeTotaisCertificadoSanitarioMusKerva(); }

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoLintre() {
    // Besides moving columns, metodoC changes rows here, so each field must be checked in both
    // branches when the form changes.
    const bool m = metodoC();
    const bool dados = dadosEmpresa();
    imp(23, m ? 25 : 32, campo("NOTAS"));
    imp(23, m ? 55 : 60, edSerie);
    imp(23, m ? 71 : 76, peso());
    imp(23, m ? 92 : 97, quantidade());
    imp(23, m ? 107 : 113, graus());
    if (m) {
        imp(24, 31, campo("PONTO_EMBARQUE"));
        imp(24, 95, campo("REMETENTE"));
        imp(26, 97, campo("EMBARCADOR"));
        imp(26, 41, origem());
    }
    if (dados) {
        imp(26, 37, CidadeEmpresa);
        imp(26, 103, NomeEmpresa);
    }
    if (m) imp(25, 28, "LINTRE");
    else imp(27, 33, "LINTRE");
    // No test for several consignees is needed, as consignatario() itself answers "DIVERSOS".
    if (m) imp(25, 98, consignatario());
    else imp(27, 103, consignatario());
    if (dados) {
        imp(28, 47, TextoInspecao);
        imp(28, 103, NomeEmpresa);
        imp(29, 39, transporte());
    } else if (m) {
        imp(27, 30, transporte());
    } else {
        imp(28, 35, transporte());
    }
    if (ImprimeDiversos) imp(27, 92, "DIVERSOS");
    else if (m) imp(27, 92, destino());
    else imp(29, 96, destino());
    // The metodoC form ends two rows higher: seal and copies on 28 and 29 instead of 30 and 31,
    // and the date on 32 instead of 34. Only this form prints the city before the date.
    if (m) {
        imp(28, 40, horaLacre());
        imp(28, 96, edNumeroLacre);
        imp(29, 80, vias());
        data(32, 25, 77, 95, 126, false, false);
    } else {
        imp(30, 47, horaLacre());
        imp(30, 100, edNumeroLacre);
        imp(31, 87, vias());
        data(34, std::nullopt, 94, 106, 135, false, false);
    }
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoLintrePerovanelha() {
    const bool m = metodoC();
    const bool dados = dadosEmpresa();
    imp(24, 25, campo("NOTAS"));
    imp(24, m ? 55 : 28, edSerie);
    imp(24, m ? 71 : 92, peso());
    imp(24, 92, quantidade());  // the "O" weight and the quantity share the column: the later covers
    imp(24, 107, graus());
    if (m) {
        imp(26, 26, campo("PONTO_EMBARQUE"));
        imp(26, 87, campo("REMETENTE"));
        imp(28, 87, campo("EMBARCADOR").substr(0, 35));
        imp(28, 27, origem());
    }
    if (dados) {
        imp(28, 37, CidadeEmpresa);
        // Limited to 35 so that a long name ends by column 137; a shorter one is printed whole.
        // The cut is made on a QString because accented letters take more than one byte in the
        // standard string.
        imp(28, 103, QString::fromStdString(NomeEmpresa).left(35).toStdString());
    }
    imp(27, 26, "LINTRE");
    if (ImprimeDiversos) imp(27, 90, "DIVERSOS");
    else imp(27, 87, consignatario());
    imp(29, 26, transporte());
    imp(29, 87, destino());
    imp(30, m ? 30 : 50, horaLacre());
    imp(30, 87, edNumeroLacre);
    imp(31, m ? 56 : 60, vias());
    // The metodoC form prints the city and a two-digit year; the other leaves out the city and
    // prints the year in full.
    if (m) data(34, 23, 70, 93, 117, true, false);
    else data(34, std::nullopt, 75, 95, 120, false, false);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoCaldurino() {
    const bool dados = dadosEmpresa();
    imp(24, 25, campo("NOTAS"));
    imp(24, 55, edSerie);
    imp(24, 71, peso());
    imp(24, 89, quantidade());
    imp(24, 107, graus());
    imp(27, 28, campo("PONTO_EMBARQUE"));
    imp(27, 88, campo("REMETENTE"));
    imp(29, 90, campo("EMBARCADOR"));
    // The only block that passes true, so a name typed by the operator replaces the query's
    // establishment here.
    imp(29, 36, origem(true));
    if (dados) {
        imp(29, 37, CidadeEmpresa);
        imp(29, 103, NomeEmpresa);
    }
    imp(28, 26, TextoInspecaoCaldurino);
    imp(28, 90, consignatario());
    if (dados) {
        imp(29, 47, TextoInspecao);
        imp(29, 103, NomeEmpresa);
    }
    imp(30, dados ? 39 : 27, transporte());
    imp(30, 87, destino());
    imp(31, 38, horaLacre());
    imp(31, 89, edNumeroLacre);
    imp(32, 78, vias());
    // Of the totals blocks, only this one dates the paper by the note's issue date rather than the
    // server's day.
    data(35, 28, 73, 96, 121, false, true);
}

// A refusal from ParaDocumento reaches the caller before any window opens. The form is modal and
// is freed when this function returns.
void AbreCertificadoDocumento(double IdNotaFiscal, double Empresa) {
    auto dialogo = TF_Rel_Nota_Avulsa_Certificado_Inspecao::ParaDocumento(IdNotaFiscal, Empresa);
    dialogo->ShowModal();
}

} // namespace orbek
