// The payment groups (YA, YB) and their rules.
#include "edoc/nfe/tx2_nfe.h"

#include "frame/rotinas.h"

#include <algorithm>
#include <iterator>
#include <array>
#include <cctype>

namespace orbek {

// A missing date means not in force; a date equal to Agora already counts as reached.
bool vigenciaAlcancada(const std::optional<db::DateTime>& Vigencia, const db::DateTime& Agora) {
    return Vigencia && Vigencia->serial() <= Agora.serial();
}

namespace {

// The first N characters of a UTF-8 text.
std::string primeirosCaracteres(const std::string& Texto, std::size_t N) {
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls before
    // a character's first byte. With N = 2, "ação" stops at the first byte of "ã" (i = 3) and
    // gives "aç". A text of N characters or fewer comes back whole.
    for (std::size_t i = 0; i < Texto.size(); ++i)
        if ((static_cast<unsigned char>(Texto[i]) & 0xC0) != 0x80 && n++ == N) return Texto.substr(0, i);
    return Texto;
}

} // namespace

// Compares the whole name, ignoring case: "Visa" gives "01", while "Visa Electron" matches no row
// and gives "99".
std::string codigoBandeiraCartao(std::string_view Bandeira) {
    // The size must equal the number of rows: more rows would not compile, and a larger size would
    // leave null names that the comparison below cannot take.
    static constexpr std::array<std::pair<const char*, const char*>, 27> kBandeiras{{
        {"VISA", "01"},        {"MASTERCARD", "02"}, {"AMERICAN EXPRESS", "03"}, {"SOROCRED", "04"},
        {"DINERS CLUB", "05"}, {"ELO", "06"},        {"HIPERCARD", "07"},        {"AURA", "08"},
        {"CABAL", "09"},       {"ALELO", "10"},      {"BANES CARD", "11"},       {"CALCARD", "12"},
        {"CREDZ", "13"},       {"DISCOVER", "14"},   {"GOODCARD", "15"},         {"GREENCARD", "16"},
        {"HIPER", "17"},       {"JCB", "18"},        {"MAIS", "19"},             {"MAXVAN", "20"},
        {"POLICARD", "21"},    {"REDECOMPRAS", "22"}, {"SODEXO", "23"},          {"VALECARD", "24"},
        {"VEROCHEQUE", "25"},  {"VR", "26"},         {"TICKET", "27"},
    }};
    std::string b = AparaTexto(std::string(Bandeira));
    // The parameter is unsigned char because toupper is undefined for the negative values a plain
    // char may hold in accented text.
    std::transform(b.begin(), b.end(), b.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const auto& [nome, codigo] : kBandeiras)
        if (b == nome) return codigo;
    return "99";
}

// The match is exact and in capitals; an empty or unlisted type gives "99", which in turn makes
// the YA group carry a description.
std::string meioPagamentoEspecie(std::string_view TipoEspecie) {
    if (TipoEspecie == "AV") return "01";
    if (TipoEspecie == "CH") return "02";
    if (TipoEspecie == "CA") return "05";
    if (TipoEspecie == "CO") return "15";
    return "99";
}

// Works on the two-character text, so "16" is restricted and " 16" is not.
bool meioPagamentoVigenciaRestrita(std::string_view Meio) {
    return Meio == "16" || Meio == "17" || Meio == "18" || Meio == "19";
}

// Ambiente is the environment's name as the user reads it, not its letter; recusaMeioAntesVigencia
// passes it through ambienteExtenso.
std::string mensagemMeioPagamentoAntesVigencia(const db::DateTime& Vigencia, std::string_view Ambiente) {
    return "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia " +
           Vigencia.toString() + " para o ambiente de " + std::string(Ambiente) + ".";
}

// Stricter than vigenciaAlcancada: the date must also be later than 2021-01-01. A date of exactly
// 2021-01-01 is not in force here, though vigenciaAlcancada accepts it.
bool notaTecnicaEmVigor(const std::optional<db::DateTime>& Vigencia, const db::DateTime& Agora) {
    return Vigencia && Vigencia->serial() > db::DateTime::fromDate(2021, 1, 1).serial() &&
           Vigencia->serial() <= Agora.serial();
}

namespace {
// The intermediary flag's line, its name compared ignoring case (the coupon's header writes
// indIntermed_b25c).
bool ehLinhaIndIntermed(const std::string& Linha) {
    // Must stay in lower case, since only the line's characters are lowered before comparing. The
    // "=" belongs to it, so a longer field name with the same beginning does not match.
    static constexpr std::string_view kNome = "indintermed_b25c=";
    if (Linha.size() < kNome.size()) return false;
    for (std::size_t i = 0; i < kNome.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(Linha[i])) != kNome[i]) return false;
    return true;
}
} // namespace

// Tells whether a line was removed; the other lines keep their order.
bool removerIndIntermed(std::vector<std::string>& Linhas) {
    const auto n = Linhas.size();
    Linhas.erase(std::remove_if(Linhas.begin(), Linhas.end(),
                                [](const std::string& l) { return ehLinhaIndIntermed(l); }),
                 Linhas.end());
    return Linhas.size() != n;
}

// The first flag line decides. A value other than exactly "1", an empty one included, counts as
// "0", and so does having no such line. The "=" is sure to be found because ehLinhaIndIntermed
// matched it.
std::string flagIntermediador(const std::vector<std::string>& Linhas) {
    for (const std::string& l : Linhas)
        if (ehLinhaIndIntermed(l)) return l.substr(l.find('=') + 1) == "1" ? "1" : "0";
    return "0";
}

// A null answer from the database function becomes an empty optional, which vigenciaAlcancada and
// notaTecnicaEmVigor both take as not in force.
std::optional<db::DateTime> dataVigenciaNotaTecnicaEmpresa(db::Database& Banco, const std::string& Codigo,
                                                           const std::string& Modelo, const std::string& Ambiente,
                                                           double Versao, double Empresa) {
    db::Query q(Banco);
    q.SQL().Add("select orbek_pdv.datavigencianotatecnica(:CODTECNICO::varchar, :EMPRESA::double precision,");
    q.SQL().Add("       :MODELO_DOCUMENTO::varchar, :VERSAO::double precision, :AMBIENTE::varchar) as data_vigencia");
    q.ParamByName("CODTECNICO").setAsString(Codigo);
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.ParamByName("MODELO_DOCUMENTO").setAsString(Modelo);
    q.ParamByName("VERSAO").setAsFloat(Versao);
    q.ParamByName("AMBIENTE").setAsString(Ambiente);
    q.Open();
    const db::Field& f = q.FieldByName("DATA_VIGENCIA");
    if (f.isNull()) return std::nullopt;
    return f.asDateTime();
}

namespace {

// A letter other than "H" reads as production.
std::string ambienteExtenso(const std::string& Letra) { return Letra == "H" ? "Homologação" : "Produção"; }

std::string duasCasas(double v) { return db::fixedNumber(v, 2); }


// Refuses the means 16 to 19 until the note's date is reached, with one message when there is no
// date at all and another, naming the day, when it is still to come. Other means pass without a
// look at the date.
void recusaMeioAntesVigencia(const std::string& Meio, const std::optional<db::DateTime>& Vigencia,
                             const ContextoPagamentoNFe& Contexto) {
    if (!meioPagamentoVigenciaRestrita(Meio) || vigenciaAlcancada(Vigencia, Contexto.agora)) return;
    if (!Vigencia)
        throw ErroMeioPagamento("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) não estão válidos para o ambiente de " +
                                ambienteExtenso(Contexto.ambiente) + ".");
    throw ErroMeioPagamento(mensagemMeioPagamentoAntesVigencia(*Vigencia, ambienteExtenso(Contexto.ambiente)));
}

} // namespace

namespace {

// The note's payment fields and the dates from which technical note 2020.006 (1.00, 1.10, 1.20)
// applies to its company, model and environment.
void montaPagamentoNFe(db::Lines& SQL) {
    // Types other than 'E' count as exit (1), and the function below compares tipo with 1.
    SQL.Add("select nf.codigo_empresa, case nf.tipo_documento when 'E' then 0 else 1 end::double precision as tipo,");
    SQL.Add("       coalesce(nf.finalidade, 1) as finalidade, nf.meio_pagamento, nf.descricao_meio_pagamento,");
    SQL.Add("       coalesce(nf.valor_total, 0) as valor_total, coalesce(m.codigo, '55') as modelo, ec.tipo as tipo_especie,");
    SQL.Add("       trim(ec.descricao) as descricao_especie,");
    SQL.Add("       cp.cnpj_intermediador, cp.identificacao_perfil, ns.sequencial_nota_saida,");
    // Adds one date column per version, so the list's second names must match the fields
    // gerarGrupoPagamentoNFe reads: "1.10" gives vigencia110. The version is joined into the text
    // as a number literal; only the environment is a parameter.
    for (const auto& [versao, coluna] : {std::pair{"1", "vigencia"}, std::pair{"1.10", "vigencia110"}, std::pair{"1.20", "vigencia120"}})
        SQL.Add("       orbek_pdv.datavigencianotatecnica('2020.006'::varchar, nf.codigo_empresa::double precision,"
                " coalesce(m.codigo, '55')::varchar, " + std::string(versao) + "::double precision, :AMBIENTE::varchar) as " +
                coluna + ",");
    SQL.Add("       nf.id_nota_fiscal as \"_nota\"");
    SQL.Add("  from orbek_nfe.nota_fiscal nf");
    SQL.Add("  left join orbek_fis.modelo_documento_efd m on m.id_modelo_documento_efd = nf.id_modelo_documento_efd");
    // The test for 'S' sits in the join and not in the where, so entry notes keep their row with
    // these columns null; in the where it would drop them, and they would be refused as not found.
    SQL.Add("  left join orbek_mat.nota_saida ns on ns.id_nota_fiscal = nf.id_nota_fiscal and nf.tipo_documento = 'S'");
    SQL.Add("  left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = ns.id_especie_cobranca");
    SQL.Add("  left join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = nf.categoria and nf.tipo_documento = 'S'");
    SQL.Add(" where nf.id_nota_fiscal = " + std::string(kSqlNotasDoLote));
    SQL.Add(" order by nf.id_nota_fiscal");
}

void montaCartoesNFe(db::Lines& SQL) {
    SQL.Add("select t.meio_pagamento, t.bandeira, t.cnpj_credenciadora, t.codigo_autorizacao, t.valor, ns.id_nota_fiscal as \"_nota\"");
    SQL.Add("  from orbek_fin.transacao_cartao t");
    SQL.Add("  join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = t.sequencial_nota_saida");
    // Only notes whose collection species is of type 'CT' give card rows; for the others the
    // result is empty and the payment comes from the note's own fields.
    SQL.Add("  join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = ns.id_especie_cobranca and ec.tipo = 'CT'");
    // The transaction id fixes the order of the YA groups within a note.
    SQL.Add(" where ns.id_nota_fiscal = " + std::string(kSqlNotasDoLote) + " order by ns.id_nota_fiscal, t.id_transacao_cartao");
}

std::optional<db::DateTime> dataOuNada(const db::Field& Data) {
    if (Data.isNull()) return std::nullopt;
    return Data.asDateTime();
}

} // namespace

// This statement names :AMBIENTE, so its rows hold for one environment only; the cards' statement
// does not depend on it.
const ConsultaGrupoNFe kConsultaPagamentoNFe{"Q_ParteNFe", &montaPagamentoNFe};
const ConsultaGrupoNFe kConsultaCartoesNFe{"Q_TagsNFePagamentoCartao", &montaCartoesNFe};

// Reads one note through its own batch, opened in the context's environment.
void gerarGrupoPagamentoNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, const ContextoPagamentoNFe& Contexto) {
    LoteGruposNFe lote(Contexto.ambiente);
    gerarGrupoPagamentoNFe(Linhas, IdNotaFiscal, Contexto, lote);
}

// Writes either one YA per card transaction or a single YA from the note's own fields, then YB
// when there is an intermediary. Everything is built in grupos and reaches Linhas at the end, so a
// refusal thrown midway leaves Linhas untouched.
void gerarGrupoPagamentoNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, const ContextoPagamentoNFe& Contexto,
                            LoteGruposNFe& Lote) {
    // Must come before the first read, because the dates in force are looked up for this
    // environment.
    Lote.ambiente(Contexto.ambiente);
    const LinhasNotaNFe linhasNota = Lote.linhas(kConsultaPagamentoNFe, IdNotaFiscal);
    if (linhasNota.vazia()) throw ErroTX2("Atenção! A nota " + db::formatFloat(IdNotaFiscal) + " não foi encontrada.");
    const db::Query& nota = linhasNota.consulta();
    const bool saida = nota.FieldByName("TIPO").asFloat() == 1;
    const std::string cnpjIntermediador = nota.FieldByName("CNPJ_INTERMEDIADOR").asString();
    const std::string perfil = nota.FieldByName("IDENTIFICACAO_PERFIL").asString();
    const auto vigencia = dataOuNada(nota.FieldByName("VIGENCIA"));
    const auto vigencia110 = dataOuNada(nota.FieldByName("VIGENCIA110"));
    const auto vigencia120 = dataOuNada(nota.FieldByName("VIGENCIA120"));
    // The flag comes from lines already written, so the note's header must be in Linhas before
    // this call; without it the note counts as having no intermediary.
    std::string flag = flagIntermediador(Linhas);

    std::vector<std::string> grupos;
    const BlocoTX2 ya = ParteTX2("YA"), yb = ParteTX2("YB");
    // Captures by reference, so it sees the value flag has when called, including the "0" set
    // further down. It writes nothing for an entry note or without the flag, and refuses a flagged
    // exit note whose category has no CNPJ.
    const auto parteYB = [&] {
        if (flag != "1" || !saida) return;
        if (AparaTexto(cnpjIntermediador).empty())
            throw ErroTX2("Atenção! O CNPJ do intermediador não foi informado na categoria do pedido da nota.");
        grupos.push_back(yb.abre);
        incluirCampoConferido(grupos, "CNPJ_YB02", cnpjIntermediador);
        // The profile is optional: when blank, its field is left out and the group still goes.
        if (!AparaTexto(perfil).empty()) incluirCampoConferido(grupos, "idCadIntTran_YB03", AparaTexto(perfil));
        grupos.push_back(yb.fecha);
    };

    // A single card row is enough to take this branch, which returns at its end; the note's own
    // means and total are then not used.
    if (LinhasNotaNFe linhasCartoes = Lote.linhas(kConsultaCartoesNFe, IdNotaFiscal); linhasCartoes.dentro()) {
        db::Query& cartoes = linhasCartoes.consulta();
        for (; linhasCartoes.dentro(); cartoes.Next()) {
            // A transaction without a means counts as "03".
            const std::string meio = cartoes.FieldByName("MEIO_PAGAMENTO").isNull() ? "03" : cartoes.FieldByName("MEIO_PAGAMENTO").asString();
            recusaMeioAntesVigencia(meio, vigencia, Contexto);
            grupos.push_back(ya.abre);
            incluirCampoConferido(grupos, "TPAG_YA02", meio);
            if (meio == "99") incluirCampoConferido(grupos, "xPag_YA02a", "Cartão");
            incluirCampoConferido(grupos, "VPAG_YA03", duasCasas(cartoes.FieldByName("VALOR").asFloat()));
            if (saida) incluirCampoConferido(grupos, "TPINTEGRA_YA04A", "1");
            const std::string credenciadora = AparaTexto(cartoes.FieldByName("CNPJ_CREDENCIADORA").asString());
            // Before version 1.10 the acquirer's CNPJ goes. From then on an entry note sends none,
            // and an exit note sends the intermediary's when the flag is "1", else the acquirer's.
            // An empty result leaves the field out.
            const std::string cnpj = !vigenciaAlcancada(vigencia110, Contexto.agora) ? credenciadora
                                     : !saida                                ? std::string()
                                     : flag == "1"                          ? cnpjIntermediador
                                                                            : credenciadora;
            if (!cnpj.empty()) incluirCampoConferido(grupos, "CNPJ_YA05", cnpj);
            incluirCampoConferido(grupos, "TBAND_YA06", codigoBandeiraCartao(cartoes.FieldByName("BANDEIRA").asString()));
            const std::string autorizacao = AparaTexto(cartoes.FieldByName("CODIGO_AUTORIZACAO").asString());
            if (!autorizacao.empty()) incluirCampoConferido(grupos, "CAUT_YA07", autorizacao);
            incluirCampoConferido(grupos, "VTROCO_YA09", "0.00");
            grupos.push_back(ya.fecha);
        }
        // YB goes once, after all the cards' YA groups, and only when the technical note's date
        // has been reached.
        if (vigenciaAlcancada(vigencia, Contexto.agora)) parteYB();
        Linhas.insert(Linhas.end(), grupos.begin(), grupos.end());
        return;
    }

    // No card payment: the note's own means.
    // The intermediary flag goes when the technical note is not in force; the lines written so far
    // change only once the groups are built (a refusal leaves them as they were).
    const bool semIntermed = !notaTecnicaEmVigor(vigencia, Contexto.agora) &&
                             std::any_of(Linhas.begin(), Linhas.end(), [](const std::string& l) { return ehLinhaIndIntermed(l); });
    // Lowered before the groups are built, so neither the integration field nor YB is written for
    // it; the line itself is removed only at the end.
    if (semIntermed) flag = "0";
    const double finalidade = nota.FieldByName("FINALIDADE").asFloat();
    std::string meio = AparaTexto(nota.FieldByName("MEIO_PAGAMENTO").asString());
    // The means typed on the note wins. Otherwise a purpose other than 1 gives "90", an entry note
    // "99", and an exit note the code of its species: 'CH' gives "02".
    if (meio.empty()) meio = finalidade != 1 ? "90" : !saida ? "99" : meioPagamentoEspecie(nota.FieldByName("TIPO_ESPECIE").asString());
    // Checked after the default is worked out; the codes it can refuse come only from the note, as
    // the defaults never give 16 to 19.
    recusaMeioAntesVigencia(meio, vigencia, Contexto);
    grupos.push_back(ya.abre);
    incluirCampoConferido(grupos, "TPAG_YA02", meio);
    // The means 99 ("other") always goes with its description: the note's, else its collection species'.
    std::string descricao = AparaTexto(nota.FieldByName("DESCRICAO_MEIO_PAGAMENTO").asString());
    // The size is in bytes, and a text under two of them counts as missing. With means 99, a note
    // text of "" and a species "Permuta", "Permuta" is sent; if both are too short, the next line
    // puts the fixed text.
    if (meio == "99" && descricao.size() < 2) descricao = AparaTexto(nota.FieldByName("DESCRICAO_ESPECIE").asString());
    if (meio == "99" && descricao.size() < 2) descricao = kDescricaoOutrosPagamentos;
    // Other means carry a description only when the note has one and version 1.20 is in force. The
    // cut to 60 counts characters, not bytes, so accents do not shorten the text.
    if (!descricao.empty() && (meio == "99" || vigenciaAlcancada(vigencia120, Contexto.agora)))
        incluirCampoConferido(grupos, "xPag_YA02a", primeirosCaracteres(descricao, 60));
    // No payment is declared for means 90 or a purpose other than 1, even when the note has a
    // total: purpose 4 with means "01" and a total of 150.50 still sends "0.00".
    incluirCampoConferido(grupos, "VPAG_YA03",
                          meio == "90" || finalidade != 1 ? std::string("0.00") : duasCasas(nota.FieldByName("VALOR_TOTAL").asFloat()));
    if (saida && (meio == "03" || meio == "04" || flag == "1")) incluirCampoConferido(grupos, "TPINTEGRA_YA04A", "1");
    // A blank CNPJ is merely skipped here because parteYB, just below, refuses the note in that
    // same case.
    if (saida && flag == "1" && vigenciaAlcancada(vigencia110, Contexto.agora) && !AparaTexto(cnpjIntermediador).empty())
        incluirCampoConferido(grupos, "CNPJ_YA05", cnpjIntermediador);
    grupos.push_back(ya.fecha);
    // Needs no date test of its own: a flag of "1" comes from a line in Linhas, and semIntermed
    // has turned it to "0" if the technical note is not in force.
    parteYB();
    // Comes after parteYB, the last step that refuses on a rule of this function.
    if (semIntermed) removerIndIntermed(Linhas);
    Linhas.insert(Linhas.end(), std::make_move_iterator(grupos.begin()), std::make_move_iterator(grupos.end()));
}

} // namespace orbek
