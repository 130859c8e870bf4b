/*
 * Keeps the host's borrowed database connection in one process-wide slot and builds the
 * point-of-sale services on it. The settings read and the batch numbers reach the database through
 * ConexaoPontoVenda, which throws while nothing is registered, so registration comes first.
 * NFCePontoVenda reads a terminal's settings, tries them on a new manager client and swaps that
 * client in once it accepts them. The card brand and accent functions at the end work on their
 * argument alone and need no connection.
 */
#include "edoc/pos/nfce.h"

#include "platform/db/transacao.h"

#include <QString>

#include <memory>
#include <stdexcept>
#include <utility>

namespace orbek {

namespace {

// The host's connection, borrowed: the object only detaches the handle when it goes.
std::unique_ptr<db::Database>& conexaoRegistrada() {
    // Created on first use and shared by the whole process; an empty pointer means that no host
    // connection is registered.
    static std::unique_ptr<db::Database> conexao;
    return conexao;
}

bool vazioAparadoPDV(const std::string& s) { return QString::fromStdString(s).trimmed().isEmpty(); }

std::string campoPDV(db::Query& q, const char* campo) { return q.FieldByName(campo).asString(); }

} // namespace

void RegistrarConexaoPontoVenda(PGconn* Conexao) {
    // The old connection goes first, so a second registration replaces it and a null handle
    // amounts to a plain removal.
    RetirarConexaoPontoVenda();
    if (!Conexao) return;
    auto banco = std::make_unique<db::Database>();
    banco->attach(Conexao);
    // Stored only after attach has returned: if attach throws, the slot stays empty instead of
    // holding a half-prepared object.
    conexaoRegistrada() = std::move(banco);
}

void RetirarConexaoPontoVenda() {
    auto& conexao = conexaoRegistrada();
    if (conexao) conexao->Close();  // closes this side's data sets; the host's handle stays open
    conexao.reset();
}

// An object that reports itself as not connected counts as unregistered, so ConexaoPontoVenda
// refuses in that case too.
bool ConexaoPontoVendaRegistrada() { return conexaoRegistrada() && conexaoRegistrada()->Connected(); }

db::Database& ConexaoPontoVenda() {
    if (!ConexaoPontoVendaRegistrada()) throw std::runtime_error(kMsgConexaoPDV);
    return *conexaoRegistrada();
}

std::optional<ParametrosNFCe> LeParametrosNFCe(double Empresa, double SequencialPDV) {
    db::Database& banco = ConexaoPontoVenda();
    std::optional<ParametrosNFCe> resultado;
    db::EmTransacao(banco, "orbek_parametros_nfce", [&] {
        db::Query q(banco);
        q.SQL().Add("select p.edoc_usuario, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_serie_scan,");
        q.SQL().Add("       p.edoc_motivos_contingencia, p.edoc_delimitador, p.versao_xml_nfce, p.versao_xml,");
        q.SQL().Add("       e.cgc, orbek.so_numero(e.cgc) as cnpj, p.impressoras_edoc, pdv.nfce_impressora,");
        q.SQL().Add("       pdv.forma_impressao, pdv.serie_nota, ve.serie as serie_nfe, pdv.contingencia_forma,");
        // nullif turns 0 into null and coalesce turns null into 9: a stored 0 or null gives 9, a
        // stored 4 stays 4.
        q.SQL().Add("       coalesce(nullif(pdv.tipo_emissao_contingencia, 0), 9) as tipo_emissao_contingencia,");
        q.SQL().Add("       coalesce(pdv.contingencia_motivo, :MOTIVO_AUTOMATICO) as contingencia_motivo,");
        // The password only through the definer function: no login reads the column itself.
        q.SQL().Add("       orbek_pdv.senha_edoc_pdv(p.codigo_empresa) as edoc_senha");
        q.SQL().Add("  from orbek_pdv.parametros p");
        q.SQL().Add("  join orbek_fis.empresa e on e.codigo_empresa = p.codigo_empresa");
        q.SQL().Add("  join orbek_pdv.pdv pdv on pdv.codigo_empresa = p.codigo_empresa");
        q.SQL().Add("  join orbek_pdv.parametros_venda ve on ve.codigo_empresa = p.codigo_empresa");
        q.SQL().Add(" where p.codigo_empresa = :CODIGO_EMPRESA");
        // With terminal 0 the second half is true for every row of the company; the ordering and
        // the limit then pick the lowest sequencial_pdv.
        q.SQL().Add("   and (pdv.sequencial_pdv = :SEQUENCIAL_PDV or :SEQUENCIAL_PDV = 0)");
        q.SQL().Add(" order by pdv.sequencial_pdv");
        q.SQL().Add(" limit 1");
        q.ParamByName("MOTIVO_AUTOMATICO").setValue(db::Value(std::string(kMotivoContingenciaAutomatica)));
        q.ParamByName("CODIGO_EMPRESA").setValue(db::Value(Empresa));
        q.ParamByName("SEQUENCIAL_PDV").setValue(db::Value(SequencialPDV));
        q.Open();
        // Leaves the lambda, not the function: resultado is still empty and is returned as none.
        if (q.Eof()) return;
        ParametrosNFCe p;
        p.edoc.codigo_empresa = Empresa;
        p.edoc.cgc = campoPDV(q, "CGC");
        p.edoc.cnpj = campoPDV(q, "CNPJ");
        p.edoc.host = campoPDV(q, "EDOC_HOST");
        p.edoc.porta = campoPDV(q, "EDOC_PORTA");
        p.edoc.grupo = campoPDV(q, "EDOC_GRUPO");
        p.edoc.usuario = campoPDV(q, "EDOC_USUARIO");
        p.edoc.senha = campoPDV(q, "EDOC_SENHA");
        // The null test keeps a missing delimiter apart from an empty text, because asString alone
        // would hand over a string in both cases.
        if (!q.FieldByName("EDOC_DELIMITADOR").isNull()) p.edoc.delimitador = campoPDV(q, "EDOC_DELIMITADOR");
        p.edoc.serie_scan = campoPDV(q, "EDOC_SERIE_SCAN");
        p.edoc.motivos_contingencia = campoPDV(q, "EDOC_MOTIVOS_CONTINGENCIA");
        p.edoc.impressoras_edoc = campoPDV(q, "IMPRESSORAS_EDOC");
        p.versao_xml_nfce = campoPDV(q, "VERSAO_XML_NFCE");
        p.versao_xml = campoPDV(q, "VERSAO_XML");
        p.nfce_impressora = campoPDV(q, "NFCE_IMPRESSORA");
        p.forma_impressao = campoPDV(q, "FORMA_IMPRESSAO");
        p.serie_nota = campoPDV(q, "SERIE_NOTA");
        p.serie_nfe = campoPDV(q, "SERIE_NFE");
        p.contingencia_forma = campoPDV(q, "CONTINGENCIA_FORMA");
        p.tipo_emissao_contingencia = q.FieldByName("TIPO_EMISSAO_CONTINGENCIA").asFloat();
        p.contingencia_motivo = campoPDV(q, "CONTINGENCIA_MOTIVO");
        // Assigned after the last field, so an exception during the reads leaves no partly filled
        // result.
        resultado = std::move(p);
    });
    return resultado;
}

// The client is built from the members, since the parameters have been moved from by then. This
// relies on http_ and log_ being declared before cliente_ in the class.
NFCePontoVenda::NFCePontoVenda(net::Settings Http, LogManager Log)
    : http_(std::move(Http)), log_(std::move(Log)), cliente_(http_, log_) {}

void NFCePontoVenda::setarParametrosEDocNFCe(double empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                             TOrigemEnvio_Log Origem_Envio_log) {
    tipoConexao_ = tipoConexao;
    std::optional<ParametrosNFCe> pdv;
    std::optional<ParametrosEDoc> edoc;
    if (tipoConexao == TTipoConexao::tcDBE) {
        pdv = LeParametrosNFCe(empresa, Sequencial_PDV);
        // A copy: the reset of a blank delimiter below does not reach the settings that end up in
        // parametros_.
        if (pdv) edoc = pdv->edoc;
    } else {
        // On this path pdv stays empty, so a successful set-up also clears the terminal settings
        // of an earlier tcDBE one.
        db::Database& banco = bancoDaConexao(TTipoConexao::tcBDE);
        db::EmTransacao(banco, "orbek_parametros_edoc", [&] { edoc = LeParametrosEDoc(empresa); });
    }
    if (!edoc) return;  // no row: the previous settings stay
    // A delimiter of blanks counts as none.
    if (edoc->delimitador && vazioAparadoPDV(*edoc->delimitador)) edoc->delimitador.reset();
    // A fresh client takes the settings; only a complete set replaces the one in use.
    ClienteManager novo(http_, log_);
    try {
        novo.configurarManager(edoc, edoc->cnpj);
    } catch (const ErroManager& e) {
        // The reason alone (the client's set-up heading is the manager screen's).
        const std::string m = e.what();
        // Cuts the first line off: "heading", a line break and "reason" become "reason". A message
        // of one line passes whole.
        const auto quebra = m.find('\n');
        throw ErroManager(quebra == std::string::npos ? m : m.substr(quebra + 1));
    }
    // The client, the terminal settings and the log origin change together, after all steps that
    // can refuse, so they describe the same set-up.
    cliente_ = std::move(novo);
    parametros_ = std::move(pdv);
    origem_ = Origem_Envio_log;
}

double NFCePontoVenda::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio) const {
    // Every kind other than teNFCE, TeCFE included, draws from the NF-e sequence.
    const char* sequencia =
        TipoEnvio == TTipoEnvioNFCe::teNFCE ? "orbek_pdv.sq_numero_lote_nfce" : "orbek_pdv.sq_numero_lote_nfe";
    db::Query q(ConexaoPontoVenda());
    // nextval is not undone by a rollback: a number drawn for a send that fails is not given out
    // again, and the batch numbers can have gaps. The name is one of the two literals above, so no
    // outside text enters the statement.
    q.SQL().Add(std::string("select nextval('") + sequencia + "')::double precision as lote");
    q.Open();
    return q.Fields(0).asFloat();
}

std::string CodigoBandeiraCartao(std::string_view Descricao) {
    const QString d = QString::fromUtf8(Descricao.data(), static_cast<qsizetype>(Descricao.size())).toUpper();
    // A text, and the one that must follow it somewhere later (empty: none).
    struct Bandeira {
        const char* codigo;
        const char* texto;
        const char* depois;
    };
    // The table is searched from the top and the first hit wins, so a text contained in another
    // one has to stand below it. "HIPER CARD", with a blank, misses entry 07 and gives 17.
    static const Bandeira bandeiras[] = {
        {"01", "VISA", ""},       {"02", "MASTERCARD", ""}, {"03", "AMERICAN", "EXPRESS"}, {"04", "SOROCRED", ""},
        {"05", "DINERS", "CLUB"}, {"06", "ELO", ""},        {"07", "HIPERCARD", ""},       {"08", "AURA", ""},
        {"09", "CABAL", ""},      {"10", "ALELO", ""},      {"11", "BANES CARD", ""},      {"12", "CALCARD", ""},
        {"13", "CREDZ", ""},      {"14", "DISCOVER", ""},   {"15", "GOODCARD", ""},        {"16", "GREENCARD", ""},
        {"17", "HIPER", ""},      {"18", "JCB", ""},        {"19", "MAIS", ""},            {"20", "MAXVAN", ""},
        {"21", "POLICARD", ""},   {"22", "REDECOMPRAS", ""}, {"23", "SODEXO", ""},         {"24", "VALECARD", ""},
        {"25", "VEROCHEQUE", ""}, {"26", "VR", ""},         {"27", "TICKET", ""},
    };
    for (const Bandeira& b : bandeiras) {
        const qsizetype em = d.indexOf(QLatin1String(b.texto));
        if (em < 0) continue;
        // The second text is searched from the end of the first. In "AMERICAN EXPRESS" the first
        // is found at 0 and is 8 long, so the search starts at 8 and finds EXPRESS at 9. "CLUB
        // DINERS" fails here, and the loop goes on to the later brands.
        if (*b.depois && d.indexOf(QLatin1String(b.depois), em + qsizetype(qstrlen(b.texto))) < 0) continue;
        return b.codigo;
    }
    return "99";
}

std::string ReplaceCaracteres(std::string_view Texto) {
    // Position by position; a letter listed twice takes its first partner.
    static const QString de = QStringLiteral("áçéíóúàèìòùâêîôûãõËÜÁÇÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕËÜºª");
    // Must stay exactly as long as the list above, because the index found there is used here
    // without a check. "AÇÃO" becomes "ACAO" and "Nº" becomes "N.".
    static const QString para = QStringLiteral("aceiouaeiouaeiouaoeuACEIOUAEIOUAEIOUAOEU..");
    QString s = QString::fromUtf8(Texto.data(), static_cast<qsizetype>(Texto.size()));
    for (QChar& c : s) {
        const qsizetype i = de.indexOf(c);
        if (i >= 0) c = para.at(i);
    }
    return s.toStdString();
}

} // namespace orbek
