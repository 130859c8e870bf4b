/*
 * Prints freight letters for a selection of CT-es and remembers which letters have already gone
 * out. imprimirCartasFrete drives a run: separarCartasFrete splits the ids by whether an emission
 * row exists, abrirCartasFrete loads each group with one large query, and relatorioCartaFrete lays
 * the rows out as three copies per page. Output comes before registration: the rows that
 * RegistrarImpressaoCartaFrete inserts are what the next run's split reads, so a letter whose
 * output failed still counts as new. Letters printed before take a second path, where the login's
 * permission and the user's answer decide between a valued reprint, a draft and nothing.
 */
#include "edoc/prints/carta_frete.h"

#include "edoc/prints/u_edoc_formulario.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/transacao.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/output.h"

#include <libpq-fe.h>

#include <QImage>

#include <stdexcept>

namespace orbek {

namespace {

// Row and column count from zero. PQgetvalue gives an empty string for a SQL null, so the queries
// read through here use coalesce where the difference matters. The copy into std::string lets the
// text outlive the result.
std::string textoCarta(const db::Result& r, int Linha, int Coluna) { return PQgetvalue(r.get(), Linha, Coluna); }

// Ids and document numbers travel as double. The cast drops the fraction, so 1234.0 becomes
// "1234", where std::to_string on the double itself would give "1234.000000". The value must fit a
// long long.
std::string inteiro(double v) { return std::to_string(static_cast<long long>(v)); }

// The three notice boxes by the CIOT registration.
const char* const kAvisosCiot[3] = {"A T E N Ç Ã O\nNÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS\nREGISTRO NO CIOT: ",
                                    "A T E N Ç Ã O\nNÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS\nREGISTRO NO CIOT: ",
                                    "A T E N Ç Ã O\nNÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS\nREGISTRO NO CIOT: "};
// Indexed by copy, 0 to 2. These three texts differ and are complete as they stand, while the CIOT
// texts above are equal and end where the registration number is appended.
const char* const kAvisosSemCiot[3] = {
    "A T E N Ç Ã O\nNO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,\nPLACA E DADOS DO MOTORISTA",  // ppMemo1
    "A T E N Ç Ã O\nNÃO VALE PARA RECEBIMENTO DE FRETE",                                             // ppMemo2
    "A T E N Ç Ã O\nVALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS\nEM ATÉ 10 DIAS DA EMISSÃO"};        // ppMemo3

// Copy 0 has no suffix and the others carry their index: ppLogoEmpresa, ppLogoEmpresa1,
// ppLogoEmpresa2. The band's callback finds elements by these names, so building and lookup must
// both go through this function. The notice boxes and "Sem Valor" labels are the exception,
// numbered 1 to 3.
QString sufixo(int Via) { return Via == 0 ? QString() : QString::number(Via); }

} // namespace

std::string mensagemCTeNaoAutorizado(double Numero) {
    return "O CT-e " + inteiro(Numero) + " Não esta com situação Autorizada! Por favor Verifique.";
}

// An id without a CT-e row returns nothing and so lands in none of the three lists. An id given
// twice comes back once, because the array only filters the table's rows. The lists follow id_cte
// order, not the order of the selection.
SelecaoCartaFrete separarCartasFrete(db::Database& Banco, const std::vector<double>& IdsCTe) {
    SelecaoCartaFrete s;
    if (IdsCTe.empty()) return s;
    // The exists column is true as soon as one letter of the CT-e has an emission row. A CT-e with
    // no letter at all yields false and goes to the new ones; it drops out later, when the
    // letters' query joins cte_carta_frete and finds nothing. The cast to int makes the flag
    // arrive as "0" or "1".
    const db::Result r = Banco.execute(
        "select c.id_cte, coalesce(c.numero_documento, 0), coalesce(c.situacao, ''), coalesce(c.forma_emissao, 1),"
        "       exists (select 1 from orbek_fis.cte_carta_frete cf join orbek_fis.cte_carta_frete_emissao ce"
        "                   on ce.id_cte_carta_frete = cf.sequencial_carta_frete where cf.id_cte = c.id_cte)::int"
        "  from orbek_fis.cte c where c.id_cte = any(string_to_array($1, ',')::double precision[]) order by c.id_cte",
        {idsComoParametro(IdsCTe)});
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        const double id = db::toNumber(textoCarta(r, i, 0));
        // Both conditions must hold for a CT-e to be refused. A missing emission form counts as 1,
        // so situation "D" with form null or 1 gives a warning, while "D" with form 5 goes on to
        // the split. A missing situation reads as empty and is treated like any other value that
        // is not "A".
        if (AparaTexto(textoCarta(r, i, 2)) != "A" && db::toNumber(textoCarta(r, i, 3)) == 1) {
            s.avisos.push_back(mensagemCTeNaoAutorizado(db::toNumber(textoCarta(r, i, 1))));
            continue;
        }
        (textoCarta(r, i, 4) == "1" ? s.impressas : s.novas).push_back(id);
    }
    return s;
}

const std::string& sqlCartaFrete() {
    static const std::string s = R"SQL(select cf.sequencial_carta_frete, c.id_cte, c.serie, c.numero_documento, c.chave_acesso,
       coalesce(nullif(orbek.so_numero(coalesce(c.serie, '') || coalesce(c.numero_documento, 0)::bigint::varchar), ''), '0')::numeric
         as numero_carta_frete,
       lpad(coalesce(nullif(orbek.so_numero(coalesce(c.serie, '') || coalesce(c.numero_documento, 0)::bigint::varchar), ''), '0')::numeric::varchar,
            13, '0') as numero_carta_frete_texto,
       c.data_emissao, coalesce(trim(cf.registro_ciot), '') as registro_ciot,
       coalesce(cf.total_subcontratacao, 0) as total_subcontratacao,
       coalesce(cf.valor_seguro, 0) as valor_seguro, coalesce(cf.valor_pedagio, 0) as valor_pedagio,
       coalesce(cf.valor_inss, 0) as valor_inss, coalesce(cf.valor_sest_senat, 0) as valor_sest_senat,
       coalesce(cf.valor_irrf, 0) as valor_irrf, coalesce(cf.outros_descontos, 0) as outros_descontos,
       coalesce(cf.subcontratado_adiantamento, 0) as subcontratado_adiantamento,
       round((coalesce(cf.total_subcontratacao, 0) - coalesce(cf.valor_inss, 0) - coalesce(cf.valor_sest_senat, 0)
              - coalesce(cf.subcontratado_adiantamento, 0) - coalesce(cf.valor_pedagio, 0) - coalesce(cf.valor_irrf, 0)
              - coalesce(cf.valor_seguro, 0))::numeric, 2) as saldo_receber,
       coalesce(em.razao_social, '') as emitente_razao_social, coalesce(em.cgc, '') as emitente_cnpj,
       coalesce(em.inscricao_estadual, '') as emitente_inscricao_estadual,
       coalesce(em.endereco, '') as emitente_logradouro_completo,
       coalesce(sc.nome, '') as subcontratado_nome, coalesce(sc.cpf_cnpj, '') as subcontratado_cpf_cnpj,
       coalesce(cf.nome_motorista, '') as motorista_nome, coalesce(cf.cpf_motorista, '') as motorista_cpf,
       coalesce(cf.placa_veiculo, '') as veiculo_placa,
       coalesce(tm.nome, '') as tomador_nome, coalesce(ex.nome, '') as expedidor_nome,
       coalesce(rb.nome, '') as recebedor_nome, coalesce(c.produto_predominante, '') as produto_predominante,
       coalesce(c.valor_total_carga, 0) as valor_carga, coalesce(c.valor_prestacao_servico_total, 0) as valor_servico,
       coalesce(pv.retirar_cabecalho_carta_frete, 0) as retirar_cabecalho,
       coalesce(trim(mf.rg), '') as motorista_rg, coalesce(trim(mf.cnh), '') as motorista_cnh,
       coalesce(nullif(trim(mf.fone), ''), trim(mf.telefone), '') as motorista_fone,
       coalesce(trim(mf.cidade), '') as motorista_cidade, coalesce(trim(mf.uf), '') as motorista_uf,
       coalesce(to_char(mf.validade_cnh, 'DD/MM/YYYY'), '') as motorista_validade_cnh,
       coalesce(trim(mf.pis), '') as motorista_pis,
       concat_ws('  ', 'CPF: ' || nullif(trim(cf.cpf_motorista), ''), 'RG: ' || nullif(trim(mf.rg), ''),
                 'CNH: ' || nullif(trim(mf.cnh), ''), 'Validade: ' || to_char(mf.validade_cnh, 'DD/MM/YYYY'),
                 'PIS: ' || nullif(trim(mf.pis), ''),
                 'Fone: ' || nullif(coalesce(nullif(trim(mf.fone), ''), trim(mf.telefone)), ''),
                 nullif(concat_ws(' - ', nullif(trim(mf.cidade), ''), nullif(trim(mf.uf), '')), '')) as motorista_documentos,
       cf.quantidade_entregue, cf.percentual_tolerancia, coalesce(trim(cf.tipo_tolerancia), '') as tipo_tolerancia,
       vc.veiculo1_codigo, vc.veiculo1_marca, vc.veiculo1_placa, vc.veiculo1_uf, vc.veiculo1_cidade,
       coalesce(vc.veiculo1_texto, nullif(trim(cf.placa_veiculo), '')) as veiculo1_texto,
       vc.veiculo2_codigo, vc.veiculo2_marca, vc.veiculo2_placa, vc.veiculo2_uf, vc.veiculo2_cidade, vc.veiculo2_texto,
       vc.veiculo3_codigo, vc.veiculo3_marca, vc.veiculo3_placa, vc.veiculo3_uf, vc.veiculo3_cidade, vc.veiculo3_texto,
       vc.veiculo4_codigo, vc.veiculo4_marca, vc.veiculo4_placa, vc.veiculo4_uf, vc.veiculo4_cidade, vc.veiculo4_texto
  from orbek_fis.cte c
  join orbek_fis.cte_carta_frete cf on cf.id_cte = c.id_cte
  -- The driver's documents from the employee whose entity has the letter's driver CPF (one still
  -- employed first).
  left join lateral (select f.rg, f.cnh, f.validade_cnh, f.pis, fe.fone, fe.telefone, fe.cidade, fe.uf
                       from orbek_rh.funcionario f join orbek_ven.entidade fe on fe.id_entidade = f.id_entidade
                      where nullif(orbek.so_numero(cf.cpf_motorista), '') is not null
                        and orbek.so_numero(fe.cpf_cnpj) = orbek.so_numero(cf.cpf_motorista)
                      order by (f.data_demissao is null) desc, f.codigo_funcionario desc limit 1) mf on true
  -- The CT-e's first four vehicles in the order they were entered, with the fleet's code and make
  -- of the same plate.
  left join lateral (
    select max(case when v.n = 1 then v.codigo end) as veiculo1_codigo, max(case when v.n = 1 then v.marca end) as veiculo1_marca,
           max(case when v.n = 1 then v.placa end) as veiculo1_placa, max(case when v.n = 1 then v.uf end) as veiculo1_uf,
           max(case when v.n = 1 then v.cidade end) as veiculo1_cidade,
           max(case when v.n = 1 then v.texto end) as veiculo1_texto,
           max(case when v.n = 2 then v.codigo end) as veiculo2_codigo, max(case when v.n = 2 then v.marca end) as veiculo2_marca,
           max(case when v.n = 2 then v.placa end) as veiculo2_placa, max(case when v.n = 2 then v.uf end) as veiculo2_uf,
           max(case when v.n = 2 then v.cidade end) as veiculo2_cidade,
           max(case when v.n = 2 then v.texto end) as veiculo2_texto,
           max(case when v.n = 3 then v.codigo end) as veiculo3_codigo, max(case when v.n = 3 then v.marca end) as veiculo3_marca,
           max(case when v.n = 3 then v.placa end) as veiculo3_placa, max(case when v.n = 3 then v.uf end) as veiculo3_uf,
           max(case when v.n = 3 then v.cidade end) as veiculo3_cidade,
           max(case when v.n = 3 then v.texto end) as veiculo3_texto,
           max(case when v.n = 4 then v.codigo end) as veiculo4_codigo, max(case when v.n = 4 then v.marca end) as veiculo4_marca,
           max(case when v.n = 4 then v.placa end) as veiculo4_placa, max(case when v.n = 4 then v.uf end) as veiculo4_uf,
           max(case when v.n = 4 then v.cidade end) as veiculo4_cidade,
           max(case when v.n = 4 then v.texto end) as veiculo4_texto
      from (select row_number() over (order by cv.id_cte_veiculo) as n, eq.codigo_equipamento as codigo,
                   coalesce(nullif(trim(ma.descricao), ''), trim(eq.marca), '') as marca, trim(cv.placa) as placa,
                   coalesce(trim(cv.uf), '') as uf, coalesce(trim(ci.nome), '') as cidade,
                   concat_ws(' ', trim(cv.placa), nullif(trim(ci.nome), ''), nullif(trim(cv.uf), ''),
                             nullif(coalesce(nullif(trim(ma.descricao), ''), trim(eq.marca)), '')) as texto
              from orbek_fis.cte_veiculo cv
              left join lateral (select e.codigo_equipamento, e.marca, e.id_marca, e.id_cidade_placa from orbek_fro.equipamento e
                                  where upper(regexp_replace(e.placa, '[^A-Za-z0-9]', '', 'g'))
                                        = upper(regexp_replace(cv.placa, '[^A-Za-z0-9]', '', 'g'))
                                  order by (coalesce(e.ativo_inativo, 'A') = 'A') desc, e.codigo_equipamento limit 1) eq on true
              left join orbek_fro.marca ma on ma.id_marca = eq.id_marca
              left join orbek_fin.cidade ci on ci.codigo_cidade = eq.id_cidade_placa
             where cv.id_cte = c.id_cte
             order by cv.id_cte_veiculo limit 4) v) vc on true
  left join orbek_fis.empresa em on em.codigo_empresa = c.codigo_empresa
  left join orbek_ven.entidade sc on sc.id_entidade = cf.id_entidade_subcontratado
  left join orbek_ven.entidade ex on ex.id_entidade = c.id_entidade_expedidor
  left join orbek_ven.entidade rb on rb.id_entidade = c.id_entidade_recebedor
  left join orbek_ven.entidade tm on tm.id_entidade = case c.tomador_papel when 0 then c.id_entidade_remetente
                                                                            when 1 then c.id_entidade_expedidor
                                                                            when 2 then c.id_entidade_recebedor
                                                                            when 3 then c.id_entidade_destinatario
                                                                            when 4 then c.id_entidade_tomador end
  left join orbek_ven.parametros pv on pv.codigo_empresa = c.codigo_empresa
 where c.id_cte in (select numero from orbek.clausula_in where chave = :CHAVE::double precision)
   and coalesce(nullif(orbek.so_numero(sc.cpf_cnpj), ''), '-') <> coalesce(nullif(orbek.so_numero(em.cgc), ''), '+')
 order by c.id_cte, cf.sequencial_carta_frete)SQL";
    return s;
}

// The query must already be attached to a database, since its connection is dereferenced at once.
// The id list has to be filled on that same connection, because the SQL picks the ids up from
// orbek.clausula_in by key. New and printed letters use different keys, so neither list replaces
// the other within a run.
void abrirCartasFrete(db::Query& Cartas, int Chave, const std::vector<double>& IdsCTe) {
    db::Database& b = *Cartas.database();
    // The CT-es go through the session's IN-list of that key.
    LimpaClausulaIn(Chave, b);
    // The key's list is cleared before the new ids go in; otherwise ids left under it by an
    // earlier run would bring their letters back.
    std::vector<db::Value> ids(IdsCTe.begin(), IdsCTe.end());
    InsereClausulaIn(Chave, ids, b);
    // Close and Clear come first so that a query used before starts from an empty text; Add
    // appends, and two statements would end up joined.
    Cartas.Close();
    Cartas.SQL().Clear();
    Cartas.SQL().Add(sqlCartaFrete());
    Cartas.ParamByName("CHAVE").setAsFloat(Chave);
    Cartas.Open();
}

// The check is on session_user, the login of the database connection passed in, compared without
// regard to case or outer spaces. A count returns one row even when nothing matches, so reading
// row 0 needs no test, and an unlisted login gives 0 and false.
bool permiteSegundaViaCartaFrete(db::Database& Banco) {
    const db::Result r = Banco.execute(
        "select count(*) from orbek_fis.parametros_usuario_2via where upper(trim(usuario)) = upper(trim(session_user::varchar))");
    return db::toNumber(textoCarta(r, 0, 0)) > 0;
}

// The separator goes before every number but the first: "11234" and "11235" give "[11234, 11235]".
std::string textoReimpressaoCartaFrete(const std::vector<std::string>& Numeros) {
    std::string l;
    for (std::size_t i = 0; i < Numeros.size(); ++i) l += (i ? ", " : "") + Numeros[i];
    return "Carta Frete  Nº [" + l + "] já impressa.\nDeseja reimprimir?";
}

// Only the layout is built here; no row is read until the report is generated. The report and its
// band callback keep plain pointers to Cartas, so the row source must outlive the returned report.
// SemValor is fixed for the whole report, which is why letters with and without value need
// separate runs.
std::unique_ptr<report::Report> relatorioCartaFrete(report::RowSource& Cartas, bool SemValor) {
    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("Carta Frete");
    r->data = &Cartas;
    r->printIfEmpty = false;
    report::Band& d = r->detail;
    // The height is three copies of 93. With a page break before each detail band, every letter
    // takes its own page, so changing the copy height in the loop below means changing this figure
    // too.
    d.height = 279;
    d.newPageBefore = true;
    // Binds an element to a column by name; the names are the aliases of sqlCartaFrete in upper
    // case, so renaming an alias there means renaming it here. All these fields share the height
    // 5, and an empty format sets no number pattern.
    const auto campo = [&](const QString& nome, const char* f, double x, double y, double w, const QString& formato = {}) {
        auto& c = d.add<report::DataField>(nome);
        c.field = QString::fromLatin1(f);
        c.displayFormat = formato;
        c.setGeometry(x, y, w, 5);
        return &c;
    };
    // Each copy is the same drawing shifted down, with y at 0, 93 and 186. The driver's line at y
    // + 35 therefore sits at 35, 128 and 221.
    for (int via = 0; via < 3; ++via) {
        const double y = via * 93.0;
        const QString s = sufixo(via);
        auto& logo = d.add<report::Image>(QStringLiteral("ppLogoEmpresa") + s);
        logo.setGeometry(0, y, 9, 9);
        logo.keepAspect = true;
        // This caption and the next are provisional: the band's callback sets both for each
        // letter, according to its CIOT.
        d.addText(QStringLiteral("pplblcontrato") + s, 10, y, 90, QStringLiteral("CARTA"), true, 6, 12);
        d.addText(QStringLiteral("ppLabel278") + s, 10, y + 6, 90, QString::fromUtf8("RODOVIARIO DE BENS"), true);
        d.addText(QStringLiteral("ppLabelMotorista") + s, 150, y, 50, QStringLiteral("MOTORISTA"), true);
        d.addText(QStringLiteral("ppLabelAdiantamento") + s, 150, y + 6, 50, QStringLiteral("ADIANTAMENTO DE FRETE"), true);
        campo(QStringLiteral("ppEmitenteRazao") + s, "EMITENTE_RAZAO_SOCIAL", 10, y + 12, 120);
        d.addText(QStringLiteral("ppLabelCnpj") + s, 10, y + 17, 15, QStringLiteral("CNPJ"));
        campo(QStringLiteral("ppEmitenteCnpj") + s, "EMITENTE_CNPJ", 25, y + 17, 50);
        d.addText(QStringLiteral("ppLabelIE") + s, 80, y + 17, 25, QStringLiteral("Inscr. Estadual"));
        campo(QStringLiteral("ppEmitenteIE") + s, "EMITENTE_INSCRICAO_ESTADUAL", 105, y + 17, 40);
        d.addText(QStringLiteral("ppLabelEndereco") + s, 10, y + 22, 20, QString::fromUtf8("Endereço"));
        campo(QStringLiteral("ppEmitenteEndereco") + s, "EMITENTE_LOGRADOURO_COMPLETO", 30, y + 22, 120);
        d.addText(QStringLiteral("ppLabelNumero") + s, 150, y + 12, 20, QString::fromUtf8("Nº"));
        campo(QStringLiteral("ppNumeroCarta") + s, "NUMERO_CARTA_FRETE_TEXTO", 160, y + 12, 40);
        d.addText(QStringLiteral("ppLabelSubcontratado") + s, 10, y + 30, 40, QStringLiteral("Subcontratado"));
        campo(QStringLiteral("ppSubcontratado") + s, "SUBCONTRATADO_NOME", 50, y + 30, 100);
        campo(QStringLiteral("ppSubcontratadoDoc") + s, "SUBCONTRATADO_CPF_CNPJ", 150, y + 30, 50);
        d.addText(QStringLiteral("ppLabelMotoristaNome") + s, 10, y + 35, 40, QStringLiteral("Motorista"));
        campo(QStringLiteral("ppMotorista") + s, "MOTORISTA_NOME", 50, y + 35, 60);
        campo(QStringLiteral("ppMotoristaDocumentos") + s, "MOTORISTA_DOCUMENTOS", 110, y + 35, 90);
        d.addText(QStringLiteral("ppLabelValor") + s, 10, y + 42, 40, QStringLiteral("Valor do Frete"));
        campo(QStringLiteral("ppValor") + s, "TOTAL_SUBCONTRATACAO", 50, y + 42, 30, QStringLiteral("#,##0.00"));
        d.addText(QStringLiteral("ppLabelAdiant") + s, 85, y + 42, 30, QStringLiteral("Adiantamento"));
        campo(QStringLiteral("ppAdiant") + s, "SUBCONTRATADO_ADIANTAMENTO", 115, y + 42, 30, QStringLiteral("#,##0.00"));
        // The balance arrives already computed and rounded by the query, so a change to the
        // deductions belongs in the SQL.
        d.addText(QStringLiteral("ppLabelSaldo") + s, 150, y + 42, 25, QStringLiteral("Saldo a Receber"));
        campo(QStringLiteral("ppSaldo") + s, "SALDO_RECEBER", 175, y + 42, 25, QStringLiteral("#,##0.00"));
        d.addText(QStringLiteral("ppLabelDescontos") + s, 10, y + 48, 190,
                  QString::fromUtf8("INSS / SEST-SENAT / IRRF / Pedágio / Seguro"));
        campo(QStringLiteral("ppInss") + s, "VALOR_INSS", 10, y + 53, 30, QStringLiteral("#,##0.00"));
        campo(QStringLiteral("ppSest") + s, "VALOR_SEST_SENAT", 45, y + 53, 30, QStringLiteral("#,##0.00"));
        campo(QStringLiteral("ppIrrf") + s, "VALOR_IRRF", 80, y + 53, 30, QStringLiteral("#,##0.00"));
        campo(QStringLiteral("ppPedagio") + s, "VALOR_PEDAGIO", 115, y + 53, 30, QStringLiteral("#,##0.00"));
        campo(QStringLiteral("ppSeguro") + s, "VALOR_SEGURO", 150, y + 53, 30, QStringLiteral("#,##0.00"));
        d.addText(QStringLiteral("ppLabelTomador") + s, 10, y + 80, 20, QStringLiteral("Tomador"));
        campo(QStringLiteral("ppTomador") + s, "TOMADOR_NOME", 30, y + 80, 70);
        d.addText(QStringLiteral("ppLabelProduto") + s, 105, y + 80, 20, QStringLiteral("Produto"));
        campo(QStringLiteral("ppProduto") + s, "PRODUTO_PREDOMINANTE", 125, y + 80, 45);
        campo(QStringLiteral("ppValorCarga") + s, "VALOR_CARGA", 170, y + 80, 30, QStringLiteral("#,##0.00"));
        // The lowest line of a copy: it starts at y + 85 and ends at y + 90, leaving 3 units
        // before the next copy begins.
        d.addText(QStringLiteral("ppLabelExpedidor") + s, 10, y + 85, 20, QStringLiteral("Expedidor"));
        campo(QStringLiteral("ppExpedidor") + s, "EXPEDIDOR_NOME", 30, y + 85, 70);
        d.addText(QStringLiteral("ppLabelRecebedor") + s, 105, y + 85, 20, QStringLiteral("Recebedor"));
        campo(QStringLiteral("ppRecebedor") + s, "RECEBEDOR_NOME", 125, y + 85, 75);
        // The trip's vehicles (the letter's own plate when the CT-e lists none).
        d.addText(QStringLiteral("ppLabelVeiculos") + s, 102, y + 59, 38, QString::fromUtf8("Veículos"), true);
        // The vehicles go at y + 63, 67, 71 and 75. The vehicle number comes before the copy
        // suffix, so vehicle 2 of the second copy is ppVeiculo21. The temporary Latin-1 buffer
        // lives until the call ends, which is enough because campo turns it into a QString
        // straight away.
        for (int v = 1; v <= 4; ++v)
            campo(QStringLiteral("ppVeiculo%1").arg(v) + s, QStringLiteral("VEICULO%1_TEXTO").arg(v).toLatin1().constData(), 102,
                  y + 59 + 4 * v, 38);
        d.addText(QStringLiteral("ppLabelEntregue") + s, 10, y + 75, 25, QStringLiteral("Qtde Entregue"));
        campo(QStringLiteral("ppQtdeEntregue") + s, "QUANTIDADE_ENTREGUE", 35, y + 75, 25, QStringLiteral("#,##0.000"));
        d.addText(QStringLiteral("ppLabelTolerancia") + s, 62, y + 75, 20, QString::fromUtf8("Tolerância %"));
        campo(QStringLiteral("ppTolerancia") + s, "PERCENTUAL_TOLERANCIA", 82, y + 75, 18, QStringLiteral("#,##0.00"));
        campo(QStringLiteral("ppTipoTolerancia") + s, "TIPO_TOLERANCIA", 100, y + 75, 40);
        // The box is created empty and gets its text per letter in the band's callback, which
        // looks it up by this name numbered from 1.
        auto& memo = d.add<report::Memo>(QStringLiteral("ppMemo") + QString::number(via + 1));
        memo.setGeometry(10, y + 59, 90, 15);
        memo.frame = report::Frame::all();
        auto& sem = d.add<report::Label>(QStringLiteral("pplblSemValor") + QString::number(via + 1));
        sem.caption = QStringLiteral("Sem Valor");
        sem.setGeometry(140, y + 62, 60, 10);
        sem.font.setPointSize(20);
        sem.font.setBold(true);
        sem.visible = SemValor;
    }
    // The company's logo, read once per report into the three copies; a logo that cannot be read
    // leaves them empty.
    report::Report* relatorio = r.get();
    // The callback holds a plain pointer to the report: the object stays at the same address when
    // the unique_ptr is returned, and the report does not end up owning itself. A tag of 1 on the
    // first logo marks the loading as done, so generating the same report again skips it. The tag
    // is set even when no image came back, so a failed read is not tried again.
    r->beforePrint = [relatorio](report::Report&) {
        auto* primeiro = relatorio->detail.find<report::Image>(QStringLiteral("ppLogoEmpresa"));
        if (!primeiro || !primeiro->visible || primeiro->tag != 0) return;
        const std::unique_ptr<QImage> imagem = LogotipoEmpresa();
        for (int via = 0; via < 3; ++via)
            if (auto* l = relatorio->detail.find<report::Image>(QStringLiteral("ppLogoEmpresa") + sufixo(via))) {
                l->tag = 1;
                if (imagem) l->image = *imagem;
            }
    };
    report::RowSource* linhas = &Cartas;
    // Runs for each letter over the same elements, so whatever depends on the CIOT has to be set
    // both ways; a caption set only for one case would carry over from the letter before. The
    // values come from the row source's current row.
    d.beforePrint = [linhas](report::Band& b) {
        // The trimmed text decides everything below: null, empty or blank all mean no CIOT.
        const QString ciot = linhas->value(QStringLiteral("REGISTRO_CIOT")).toString().trimmed();
        const bool comCiot = !ciot.isEmpty();
        const bool retirarCabecalho = linhas->value(QStringLiteral("RETIRAR_CABECALHO")).toDouble() == 1;
        for (int via = 0; via < 3; ++via) {
            const QString s = sufixo(via);
            // Each letter's own CIOT decides its texts (also when letters with and without one print together).
            if (auto* m = b.find<report::Memo>(QStringLiteral("ppMemo") + QString::number(via + 1)))
                m->lines = comCiot ? QString::fromUtf8(kAvisosCiot[via]) + ciot : QString::fromUtf8(kAvisosSemCiot[via]);
            auto* titulo = b.find<report::Label>(QStringLiteral("pplblcontrato") + s);
            auto* rodoviario = b.find<report::Label>(QStringLiteral("ppLabel278") + s);
            // With a CIOT the heading becomes the contract title with its second line; without one
            // it reads "CARTA FRETE" and the second line is blank.
            if (titulo) titulo->caption = comCiot ? QStringLiteral("CONTRATO DE TRANSPORTES") : QStringLiteral("CARTA FRETE");
            if (rodoviario) rodoviario->caption = comCiot ? QString::fromUtf8("RODOVIÁRIO DE BENS") : QString();
            // The visibility is assigned from comCiot rather than just switched off, so when a
            // letter without CIOT is followed by one with it, the issuer's elements come back. The
            // title is hidden in either case, while the letter number, carrier, values and notice
            // box are untouched.
            if (retirarCabecalho) {
                // The pre-printed header is left out: the issuer's elements print with a CIOT only.
                for (const char* n : {"ppLogoEmpresa", "ppEmitenteRazao", "ppLabelCnpj", "ppEmitenteCnpj", "ppLabelIE", "ppEmitenteIE",
                                      "ppLabelEndereco", "ppEmitenteEndereco", "ppLabelMotorista", "ppLabelAdiantamento"})
                    if (auto* it = b.find(QString::fromLatin1(n) + s)) it->visible = comCiot;
                if (titulo) titulo->visible = false;
            }
        }
    };
    return r;
}

// The ids are those of the letters, not of the CT-es. All rows go in under one transaction, so a
// failing insert leaves no part of the batch registered. Each call adds rows, so a letter
// reprinted with value gathers one more each time.
void RegistrarImpressaoCartaFrete(db::Database& Banco, const std::vector<double>& Cartas) {
    db::EmTransacao(Banco, "registrar_carta_frete", [&] {
        for (const double c : Cartas)
            Banco.execute("insert into orbek_fis.cte_carta_frete_emissao (id_cte_carta_frete_emissao, id_cte_carta_frete)"
                          " values (nextval('orbek_fis.sq_cte_carta_frete_emissao'), $1)",
                          {c});
    });
}

namespace {

// Prints or previews the letters of the query; the letters' ids in the order printed (and, when
// asked, the letters with their CT-e).
std::vector<double> ExecutarImpressaoCartaFrete(db::Query& Cartas, bool SemValor, const OpcoesCartaFrete& o,
                                                std::vector<CartaFreteImpressa>* Impressas = nullptr) {
    // The letters are listed before the report runs because generating it walks the same query.
    // Both lists are filled from the same rows, so their order matches.
    std::vector<double> ids;
    std::vector<CartaFreteImpressa> cartas;
    for (Cartas.First(); !Cartas.Eof(); Cartas.Next()) {
        ids.push_back(Cartas.FieldByName("SEQUENCIAL_CARTA_FRETE").asFloat());
        cartas.push_back({Cartas.FieldByName("ID_CTE").asFloat(), ids.back()});
    }
    // The loop above leaves the query at its end; without going back to the first row the report
    // would start with nothing left to read.
    Cartas.First();
    // Declared before the report, and so destroyed after it, since the report points to these
    // rows.
    report::DataSetRows linhas(Cartas);
    const std::unique_ptr<report::Report> r = relatorioCartaFrete(linhas, SemValor);
    const std::shared_ptr<report::Document> doc = r->generate();
    // Printing wins when both ways are open. Either call may raise, and the exception then skips
    // the lines below and the caller's registration. The preview gets a shared pointer, so it can
    // keep the document after this function has returned.
    if (o.imprimir)
        report::printTo(*doc, o.impressora);
    else if (o.visualizar)
        o.visualizar(doc);
    else  // nothing was shown: the letters must not count as emitted
        throw std::invalid_argument("A visualização da carta frete não está disponível.");
    // Appended only once the output went through, and added to what the vector already holds.
    // Counting and registering are left to the caller, which uses the returned ids.
    if (Impressas) Impressas->insert(Impressas->end(), cartas.begin(), cartas.end());
    return ids;
}

// The letters already printed: with the second-copy right the user's answer decides (a rough copy,
// or a reprint registered in the history); without it, copies without value and no history row.
void ControlarReimpressaoCartaFrete(db::Database& Banco, db::Query& Q_CartaFreteImpressa, const OpcoesCartaFrete& o,
                                    ResultadoCartaFrete& res) {
    // The permission is read before anything is asked. Of the three outcomes that print, just the
    // valued reprint adds emission rows; a draft and a copy without permission count only in
    // semValor.
    if (permiteSegundaViaCartaFrete(Banco)) {
        std::vector<std::string> numeros;
        for (Q_CartaFreteImpressa.First(); !Q_CartaFreteImpressa.Eof(); Q_CartaFreteImpressa.Next())
            numeros.push_back(inteiro(Q_CartaFreteImpressa.FieldByName("NUMERO_CARTA_FRETE").asFloat()));
        // Without a question callback the answer is taken as No, so nothing is printed and the
        // counters stay as they are.
        const std::optional<bool> rascunho =
            o.perguntarReimpressao ? o.perguntarReimpressao(textoReimpressaoCartaFrete(numeros)) : std::nullopt;
        // This tests whether there is an answer, not what it is. A false inside the optional means
        // a reprint with value and must enter the block just as true does.
        if (rascunho) {
            // The draft answer is passed on as SemValor, so a ticked box is what makes the "Sem
            // Valor" labels show.
            const std::vector<double> cartas = ExecutarImpressaoCartaFrete(Q_CartaFreteImpressa, *rascunho, o, &res.reimpressao);
            if (*rascunho) {
                res.semValor += static_cast<int>(cartas.size());
            } else {
                // Comes after the output, as for first prints, so a reprint that raised adds no
                // row.
                RegistrarImpressaoCartaFrete(Banco, cartas);
                res.reimpressas += static_cast<int>(cartas.size());
            }
        }
    } else {
        // No question is asked here: the copies come out marked "Sem Valor", and no emission row
        // is written.
        res.semValor += static_cast<int>(ExecutarImpressaoCartaFrete(Q_CartaFreteImpressa, true, o, &res.reimpressao).size());
    }
}

} // namespace

// The new letters are finished, registration included, before the printed ones are looked at.
// Notices go out through the optional callback and do not stop the run; an exception from printing
// or from the database does, and the caller then gets no result.
ResultadoCartaFrete imprimirCartasFrete(db::Database& Banco, const std::vector<double>& IdsCTe, const OpcoesCartaFrete& o) {
    ResultadoCartaFrete res;
    const auto avisa = [&](const std::string& m) {
        if (o.aviso) o.aviso(m);
    };
    if (IdsCTe.empty()) {
        avisa(kMsgNenhumaCartaFrete);
        return res;
    }
    // The split is taken once, at the start. A letter printed for the first time below is
    // therefore not offered as a reprint in the same run, although its emission row exists by
    // then.
    const SelecaoCartaFrete s = separarCartasFrete(Banco, IdsCTe);
    for (const std::string& a : s.avisos) avisa(a);
    db::Query Q_CartaFrete(Banco), Q_CartaFreteImpressa(Banco);
    if (!s.novas.empty()) {
        abrirCartasFrete(Q_CartaFrete, kChaveCartasNovas, s.novas);
        // The query can be empty even with ids given, when a CT-e has no letter or its carrier has
        // the company's own tax number. Nothing is then printed or registered, and the counters
        // stay at zero.
        if (!Q_CartaFrete.IsEmpty()) {
            // The emission is registered only once the print or preview went through.
            const std::vector<double> cartas = ExecutarImpressaoCartaFrete(Q_CartaFrete, false, o, &res.primeiraImpressao);
            RegistrarImpressaoCartaFrete(Banco, cartas);
            // Counts letters, not CT-es or sheets: a CT-e with two letters adds two, and the three
            // copies on a page count as one.
            res.impressas = static_cast<int>(cartas.size());
        }
    }
    if (!s.impressas.empty()) {
        abrirCartasFrete(Q_CartaFreteImpressa, kChaveCartasImpressas, s.impressas);
        // The same filters apply to letters printed before, so the user is not asked about an
        // empty list of numbers.
        if (!Q_CartaFreteImpressa.IsEmpty()) ControlarReimpressaoCartaFrete(Banco, Q_CartaFreteImpressa, o, res);
    }
    return res;
}

} // namespace orbek
