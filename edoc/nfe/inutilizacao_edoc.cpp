/*
 * Asks the manager to void a range of document numbers for NF-e, NFS-e or CT-e, and keeps and
 * lists the ranges it accepted. InutilizacaoEDoc::inutiliza checks the typed range, loads the
 * company's parameters, configures the client, posts the request, parses the reply and only then
 * inserts the row, so a range without a valid protocol is never stored. Check failures leave as
 * AvisoInutilizacao and later ones as ErroManager. historicoInutilizacao reads the same two tables
 * back, one for CT-e and one shared by NF-e and NFS-e.
 */
#include "edoc/nfe/inutilizacao_edoc.h"

#include "edoc/screens/u_edoc_regras.h"

#include "edoc/manager/parametros_edoc.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/transacao.h"

#include <libpq-fe.h>

#include <cstdio>

namespace orbek {

namespace {

db::Database& bancoInut() { return db::databaseByAlias(db::kDataBaseAlias); }

std::string maiusculasInut(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// Empty text is refused too, and so are signs, decimal marks and inner blanks.
bool soDigitos(const std::string& t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos; }

// A typed number: leading zeros and blanks do not count.
std::optional<double> numeroDigitado(const std::string& Texto) {
    const std::string t = AparaTexto(Texto);
    // Fifteen digits always fit a double exactly, so no typed number is rounded. Leading zeros
    // count towards the fifteen.
    if (!soDigitos(t) || t.size() > 15) return std::nullopt;
    return db::toNumber(t);
}

} // namespace

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: "Série" has
// six bytes and counts as five. The limits on the reason are thus the same with or without
// accents.
std::size_t caracteresTexto(std::string_view Texto) {
    std::size_t n = 0;
    for (unsigned char c : Texto)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Returns the first problem found, or nullopt when the range can be sent. Empty fields are
// reported before malformed ones, and both numbers are known to be valid before they are compared.
std::optional<std::string> verificaFaixaInutilizacao(const FaixaInutilizacao& f, TipoInutilizacao Tipo) {
    if (AparaTexto(f.inicial).empty()) return std::string("O Campo faixa inicial deve ser preenchido!");
    if (AparaTexto(f.final).empty()) return std::string("O Campo faixa final deve ser preenchido!");
    if (AparaTexto(f.serie).empty()) return std::string("O Campo Série deve ser preenchido!");
    if (Tipo == TipoInutilizacao::CTe && f.emitente <= 0) return std::string("O Emitente deve ser preenchido!");
    const auto inicial = numeroDigitado(f.inicial);
    const auto final = numeroDigitado(f.final);
    if (!inicial) return std::string("O Campo faixa inicial deve conter somente números!");
    if (!final) return std::string("O Campo faixa final deve conter somente números!");
    if (!soDigitos(AparaTexto(f.serie))) return std::string("O Campo Série deve conter somente números!");
    // The comparison is numeric, so 9 to 10 is accepted although "9" sorts after "10" as text.
    // Equal ends are accepted and void a single number.
    if (*final < *inicial) return std::string("O campo faixa inicial não pode ser maior que o campo faixa final!");
    // Both limits are inclusive: 15 and 255 characters pass, 14 and 256 do not.
    if (caracteresTexto(f.motivo) < 15) return std::string("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!");
    if (caracteresTexto(f.motivo) > 255) return std::string("O Campo motivo deve ter no máximo 255 caracteres!");
    return std::nullopt;
}

// A reply counts as accepted only when it holds "|102|" and none of the failure words; otherwise
// the reason is raised as ErroManager. An accepted "123456789012345|102|ok, Homologado" gives
// protocol 123456789012345 and the message "Homologado" for NF-e and NFS-e, or "ok, Homologado"
// for CT-e.
RetornoInutilizacao validaRetornoInutilizacao(const std::string& Resposta, TipoInutilizacao Tipo) {
    const std::string maiusculas = maiusculasInut(Resposta);
    if (Resposta.find("|102|") == std::string::npos || maiusculas.find("EXCEPTION") != std::string::npos ||
        maiusculas.find("REJEICAO") != std::string::npos || maiusculas.find("REJEIÇÃO") != std::string::npos) {
        // The reason is what follows the second comma: "EXCEPTION,4,Falha, tente" gives "Falha,
        // tente". With fewer than two commas the whole reply is shown, and an empty one gets a
        // text of its own.
        const std::size_t a = Resposta.find(',');
        const std::size_t b = a == std::string::npos ? a : Resposta.find(',', a + 1);
        const std::string erro = AparaTexto(b == std::string::npos ? Resposta : Resposta.substr(b + 1));
        throw ErroManager(erro.empty() ? std::string("O Manager eDoc não devolveu resposta.") : erro);
    }
    std::string t = AparaTexto(Resposta);
    // Both separators become blanks, so the protocol is simply the text before the first blank.
    for (char& c : t)
        if (c == '|' || c == ';') c = ' ';
    RetornoInutilizacao r;
    const std::size_t branco = t.find(' ');
    r.protocolo = t.substr(0, branco);
    // A reply that begins with "|102|" leaves an empty protocol and is refused here, before
    // anything is stored.
    if (r.protocolo.size() != 15 || !soDigitos(r.protocolo))
        throw ErroManager("O protocolo de inutilização \"" + r.protocolo + "\" devolvido pelo Manager eDoc não tem 15 dígitos.");
    const std::string resto = branco == std::string::npos ? std::string() : t.substr(branco + 1);
    if (Tipo == TipoInutilizacao::CTe) {
        // What follows the second blank-separated token.
        const std::string s = AparaTexto(resto);
        const std::size_t p = s.find(' ');
        r.mensagem = p == std::string::npos ? std::string() : AparaTexto(s.substr(p + 1));
    } else {
        const std::size_t virgula = resto.find(',');
        r.mensagem = AparaTexto(virgula == std::string::npos ? resto : resto.substr(virgula + 1));
    }
    return r;
}

// Both queries return the same eight columns in the same order, so one loop reads them by
// position. The single parameter is Emitente for CT-e and Empresa otherwise. Rows without a
// protocol are left out.
std::vector<InutilizacaoHistorico> historicoInutilizacao(TipoInutilizacao Tipo, double Empresa, double Emitente) {
    std::string sql;
    std::vector<db::Value> valores;
    if (Tipo == TipoInutilizacao::CTe) {
        // The CT-e query selects a constant 1 as the operation, filling the position that the
        // other query reads from indicador_operacao.
        sql = "select serie, numero_inicial, numero_final, left(motivo, 250), to_char(data_criacao, 'DD/MM/YYYY HH24:MI:SS'),"
              " numero_protocolo, usuario_criacao, 1 from orbek_fis.cte_inutilizacao"
              " where numero_protocolo is not null and id_entidade_emit = $1 order by data_criacao desc, id_cte_inutilizacao desc";
        valores = {Emitente};
    } else {
        sql = "select i.serie, i.numero_inicial, i.numero_final, left(i.motivo, 250), to_char(i.data_criacao, 'DD/MM/YYYY HH24:MI:SS'),"
              " i.numero_protocolo, i.usuario_criacao, coalesce(i.indicador_operacao, 1) from orbek_mat.inutilizacao_nfe i"
              " where i.numero_protocolo is not null and ";
        // NFS-e rows are picked by the series set in the company's parameters rather than by
        // company code. With no series set there, the comparison is with null and no row comes
        // back.
        sql += Tipo == TipoInutilizacao::NFSe
                   ? "i.serie = (select p.serie_nfse from orbek_ven.parametros p where p.codigo_empresa = $1)"
                   : "i.codigo_empresa = $1";
        sql += " order by i.data_criacao desc, i.id_inutilizacao_nfe desc";
        valores = {Empresa};
    }
    const db::Result r = bancoInut().execute(sql, valores);
    std::vector<InutilizacaoHistorico> h;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        // libpq returns an empty string for a null column, so null texts show as empty. The
        // operation can be converted without a check because it is a constant or has a default of
        // 1.
        const auto v = [&](int c) { return std::string(PQgetvalue(r.get(), i, c)); };
        InutilizacaoHistorico x;
        x.serie = v(0);
        x.inicial = db::toNumber(v(1));
        x.final = db::toNumber(v(2));
        x.motivo = v(3);
        x.data = v(4);
        x.protocolo = v(5);
        x.usuario = v(6);
        x.operacao = std::stoi(v(7));
        h.push_back(std::move(x));
    }
    return h;
}

// Finds the company's own CT-e emitter: the entity of a carrier that issues transport documents
// and has the same tax number as the company. Only digits are compared, so punctuation does not
// matter. A company with an empty number matches nothing, the lowest entity id wins, and 0 means
// none.
double emitenteCTePadrao(double Empresa) {
    const db::Result r = bancoInut().execute(
        "select e.id_entidade from orbek_ven.transportadora t join orbek_ven.entidade e on e.id_entidade = t.id_entidade"
        "  join orbek_fis.empresa m on m.codigo_empresa = $1"
        " where t.gerar_conhecimento_transporte = 1"
        "   and regexp_replace(coalesce(e.cpf_cnpj, ''), '[^0-9]', '', 'g') = regexp_replace(coalesce(m.cgc, ''), '[^0-9]', '', 'g')"
        "   and coalesce(m.cgc, '') <> '' order by e.id_entidade limit 1",
        {Empresa});
    return PQntuples(r.get()) ? db::toNumber(PQgetvalue(r.get(), 0, 0)) : 0;
}

InutilizacaoEDoc::InutilizacaoEDoc(TipoInutilizacao Tipo, net::Settings Http, LogManager Log)
    : tipo_(Tipo), http_(std::move(Http)), log_(std::move(Log)) {
    // The request's year is taken from the server's clock by default, not from this machine's.
    dataServidor = [] { return DataHoraServidor(); };
}

RetornoInutilizacao InutilizacaoEDoc::inutiliza(const FaixaInutilizacao& f) {
    // Checked outside the try, so the warning keeps its own type and is not wrapped as a manager
    // failure. Past this point the texts are known to be numeric and can be converted directly.
    if (auto aviso = verificaFaixaInutilizacao(f, tipo_)) throw AvisoInutilizacao(*aviso);
    try {
        const std::optional<ParametrosEDoc> p = LeParametrosEDoc(f.codigoEmpresa);
        if (!p)
            throw ErroManager("Parâmetros não cadastrados para empresa " + numeroDocumentoTexto(f.codigoEmpresa) + "! Por Favor verifique!");
        // Stays empty for NF-e and NFS-e. For CT-e it holds the emitter's digits, which go both to
        // the client's configuration and into the form.
        std::optional<std::string> cnpj;
        double empresaGravada = f.codigoEmpresa;
        if (tipo_ == TipoInutilizacao::CTe) {
            const db::Result e = bancoInut().execute(
                "select regexp_replace(coalesce(cpf_cnpj, ''), '[^0-9]', '', 'g') from orbek_ven.entidade where id_entidade = $1",
                {f.emitente});
            if (PQntuples(e.get()) == 0 || std::string(PQgetvalue(e.get(), 0, 0)).empty())
                throw ErroManager("Parâmetros não cadastrados para empresa " + numeroDocumentoTexto(f.codigoEmpresa) + "! Por Favor verifique!");
            cnpj = PQgetvalue(e.get(), 0, 0);
            // A company without a CT-e emitter of its own stores the range without company.
            if (emitenteCTePadrao(f.codigoEmpresa) == 0) empresaGravada = 0;
        }
        ClienteManager cliente(http_, log_);
        cliente.configurarManager(p, cnpj);
        // Two-digit year: 2031 is sent as "31".
        const std::string ano = std::to_string(dataServidor().year() % 100);
        const std::string serie = AparaTexto(f.serie);
        // Passing through a number drops typed blanks and leading zeros. The series is only
        // trimmed, so "001" is sent and stored as typed.
        const std::string inicial = numeroDocumentoTexto(db::toNumber(AparaTexto(f.inicial)));
        const std::string final = numeroDocumentoTexto(db::toNumber(AparaTexto(f.final)));
        std::string resposta;
        if (tipo_ == TipoInutilizacao::CTe) {
            // The CT-e request carries its data twice: as separate fields and as "name=value"
            // lines joined by line breaks in "arquivo". Both come from this one list, so they
            // cannot differ.
            const CamposFormulario linhas = {{"Ano", ano},         {"cnpj", *cnpj},  {"Serie", serie},
                                             {"CTIni", inicial},   {"CTFin", final}, {"Justificativa", f.motivo}};
            std::string arquivo;
            for (const auto& [nome, valor] : linhas) arquivo += (arquivo.empty() ? "" : "\r\n") + nome + "=" + valor;
            CamposFormulario campos = linhas;
            campos.emplace_back("arquivo", CodificaURL(arquivo));
            resposta = cliente.post("/ManagerAPIWeb/cte/inutiliza", campos);
        } else {
            // NF-e and NFS-e send the same fields and differ only in the path. The CNPJ is the one
            // in the company's parameters.
            resposta = cliente.post(tipo_ == TipoInutilizacao::NFSe ? "/ManagerAPIWeb/nfse/inutiliza" : "/ManagerAPIWeb/nfe/inutiliza",
                                    {{"Grupo", p->grupo}, {"CNPJ", p->cnpj}, {"Ano", ano}, {"Serie", serie},
                                     {"NFIni", inicial}, {"NFFin", final}, {"Justificativa", f.motivo}});
        }
        // Raises on a refusal or a malformed protocol, so the insert below runs only with a
        // protocol of 15 digits.
        const RetornoInutilizacao r = validaRetornoInutilizacao(resposta, tipo_);
        db::Database& b = bancoInut();
        db::EmTransacao(b, "inutilizacao", [&] {
            // Company 0 is turned into null by nullif, which is how a range without company is
            // stored. The other table takes the company code as given, plus the operation.
            if (tipo_ == TipoInutilizacao::CTe)
                b.execute("insert into orbek_fis.cte_inutilizacao (id_cte_inutilizacao, serie, numero_inicial, numero_final, motivo,"
                          " codigo_empresa, numero_protocolo, id_entidade_emit)"
                          " values (nextval('orbek_fis.sq_cte_inutilizacao'), $1, $2, $3, $4, nullif($5, 0::double precision), $6, $7)",
                          {serie, db::toNumber(inicial), db::toNumber(final), f.motivo, empresaGravada, r.protocolo, f.emitente});
            else
                b.execute("insert into orbek_mat.inutilizacao_nfe (id_inutilizacao_nfe, serie, numero_inicial, numero_final, motivo,"
                          " codigo_empresa, numero_protocolo, indicador_operacao)"
                          " values (nextval('orbek_mat.sq_inutilizacao_nfe'), $1, $2, $3, $4, $5, $6, $7)",
                          {serie, db::toNumber(inicial), db::toNumber(final), f.motivo, f.codigoEmpresa, r.protocolo,
                           static_cast<double>(f.operacao)});
        });
        return r;
    } catch (const std::exception& e) {
        // Failures inside the try, from missing parameters to the insert, leave as one
        // ErroManager: the general message, a line break and the original reason.
        throw ErroManager(std::string(kMsgProblemasInutilizar) + "\n" + e.what());
    }
}

} // namespace orbek
