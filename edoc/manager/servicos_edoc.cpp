/*
 * Runs the database work that the document types and the point of sale share, from the terminals'
 * emission type to the parties allowed a note's XML. The two terminal writers check their input,
 * choose a connection and confirm their own unit of work; the ICMS-ST writers only issue their
 * statement and leave the commit to the caller. Log rows copy the contingency date from the
 * terminal, so a log meant to show a new date must be written after the emission type is updated.
 */
#include "edoc/manager/servicos_edoc.h"

#include "edoc/pos/nfce.h"
#include "edoc/manager/tx2.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/transacao.h"

#include <charconv>

namespace orbek {

namespace {

// Shared by the check of a given reason and the cut of a composed one, so the two limits stay
// equal. kMsgMotivoLongo quotes the number and has to change with it.
constexpr std::size_t kTamanhoMotivo = 256;

// The first N characters (code points) of a UTF-8 text.
std::string primeirosCaracteres(const std::string& Texto, std::size_t N) {
    std::size_t contados = 0;
    for (std::size_t i = 0; i < Texto.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls
        // only before a lead byte and does not split a character: "ação" with N = 2 keeps "aç",
        // which is three bytes.
        if ((static_cast<unsigned char>(Texto[i]) & 0xC0) == 0x80) continue;
        if (contados == N) return Texto.substr(0, i);
        ++contados;
    }
    return Texto;
}

// Counts by the same rule as primeirosCaracteres, so a text cut there to kTamanhoMotivo passes
// confereMotivo. "situação" is 8 characters here, though it takes 10 bytes.
std::size_t caracteres(const std::string& Texto) {
    std::size_t n = 0;
    for (const char c : Texto)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The emission type as the whole number the terminals store.
double tipoEmissaoNumerico(const std::string& TipoEmissao) {
    const std::string t = AparaTexto(TipoEmissao);
    long long v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops at the first character it cannot use, so the pointer must have reached the
    // end of the text: "9" passes, "9,5" and "9a" stop early, "-1" parses but fails on the sign,
    // and a number too large for long long sets ec.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || v < 0)
        throw std::runtime_error("Tipo de emissão inválido: \"" + TipoEmissao + "\".");
    return static_cast<double>(v);
}

void confereMotivo(const std::string& Motivo) {
    if (caracteres(Motivo) > kTamanhoMotivo) throw std::runtime_error(kMsgMotivoLongo);
}

// The number of a terminal as the log texts show it ("12", "12,5").
std::string numeroPDV(double SequencialPDV) { return db::formatFloat(SequencialPDV); }

// The first column of a one-row lookup as text (empty without a row or for NULL).
std::string textoLookup(db::Query& q) {
    // Opens the query itself, so the caller must have bound the parameters before.
    q.Open();
    if (q.IsEmpty() || q.Fields(0).isNull()) return {};
    return q.Fields(0).asString();
}

} // namespace

db::Database& bancoDaConexao(TTipoConexao TipoConexao) {
    // The point-of-sale host's own connection, registered by the host (edoc/pos/nfce.h).
    if (TipoConexao == TTipoConexao::tcDBE) return ConexaoPontoVenda();
    return db::databaseByAlias("Data_Base");
}

void AtualizarTipoEmissaoPDVs(const std::string& TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa,
                              const std::string& Motivo_Contingencia, const db::DateTime& Data_Contingencia) {
    // Both checks come before the connection is looked up and the unit opened, so refused input
    // leaves nothing to undo.
    const double tipo = tipoEmissaoNumerico(TipoEmissao);
    confereMotivo(Motivo_Contingencia);
    db::Database& banco = bancoDaConexao(TipoConexao);
    db::UnidadeTransacao unidade(banco, "tipo_emissao_pdv");
    db::Query q(banco);
    q.SQL().Add("update orbek_pdv.pdv set tipo_emissao = :TIPO::double precision,");
    q.SQL().Add("       contingencia_data = cast(:DATA as timestamp(0)), contingencia_motivo = :MOTIVO");
    q.SQL().Add(" where ativo = 1 and codigo_empresa = :EMPRESA::double precision");
    q.ParamByName("TIPO").setAsFloat(tipo);
    // An unset date is stored as NULL, not as a day in the distant past; InserirLogTipoEmissao
    // then falls back to the current time for that terminal.
    if (Data_Contingencia.serial() <= 0)
        q.ParamByName("DATA").clear();
    else
        q.ParamByName("DATA").setValue(db::Value(Data_Contingencia));
    q.ParamByName("MOTIVO").setAsString(Motivo_Contingencia);
    q.ParamByName("EMPRESA").setAsFloat(Codigo_Empresa);
    q.ExecSQL();
    unidade.Confirma();
}

// The prefix uses up part of the limit, so a long reason loses its end: for terminal 12 the fixed
// text and number take 44 characters, which leaves 212 for the reason.
std::string motivoLogOutroPDV(double SequencialPDV, const std::string& Motivo) {
    return primeirosCaracteres("Tipo Emissão Alterado pelo PDV:  " + numeroPDV(SequencialPDV) + " Motivo: " + Motivo,
                               kTamanhoMotivo);
}

void InserirLogTipoEmissao(double SequencialPDV, const std::string& TipoEmissao, double IdUsuario,
                           double CodigoEmpresa, const std::string& Motivo, const std::string& Usuario,
                           const std::string& ContingenciaForma, TTipoConexao TipoConexao) {
    const double tipo = tipoEmissaoNumerico(TipoEmissao);
    confereMotivo(Motivo);
    db::Database& banco = bancoDaConexao(TipoConexao);
    db::UnidadeTransacao unidade(banco, "log_tipo_emissao_pdv");
    db::Query q(banco);
    // One insert from a select writes the rows of all matching terminals together, each with its
    // own sequence number. When no terminal matches, nothing is inserted and the unit is still
    // confirmed.
    q.SQL().Add("insert into orbek_pdv.pdv_log_tipo_emissao (id_pdv_log_tipo_emissao, sequencial_pdv, data, motivo,");
    q.SQL().Add("       tipo_emissao, usuario, id_usuario, contingencia_forma)");
    q.SQL().Add("select nextval('orbek_pdv.sq_pdv_log_tipo_emissao'), p.sequencial_pdv,");
    // Read from the terminal's row at the moment of the insert. localtimestamp is fixed for the
    // whole transaction, so the terminals without a date share the same time.
    q.SQL().Add("       coalesce(p.contingencia_data, localtimestamp(0)),");
    q.SQL().Add("       case when p.sequencial_pdv = :PDV::double precision then :MOTIVO::varchar else :MOTIVO_OUTROS::varchar end,");
    q.SQL().Add("       :TIPO::double precision, :USUARIO::varchar, :ID_USUARIO::double precision, :FORMA::varchar");
    q.SQL().Add("  from orbek_pdv.pdv p");
    // Narrower than the filter in AtualizarTipoEmissaoPDVs, which takes active terminals of
    // whatever mode. The terminal named in :PDV also gets its row only if it passes this filter.
    q.SQL().Add(" where p.ativo = 1 and upper(p.modo_integracao) = 'ONLINE' and p.codigo_empresa = :EMPRESA::double precision");
    q.SQL().Add(" order by p.sequencial_pdv");
    q.ParamByName("PDV").setAsFloat(SequencialPDV);
    q.ParamByName("MOTIVO").setAsString(Motivo);
    q.ParamByName("MOTIVO_OUTROS").setAsString(motivoLogOutroPDV(SequencialPDV, Motivo));
    q.ParamByName("TIPO").setAsFloat(tipo);
    q.ParamByName("USUARIO").setAsString(Usuario);
    q.ParamByName("ID_USUARIO").setAsFloat(IdUsuario);
    q.ParamByName("FORMA").setAsString(ContingenciaForma);
    q.ParamByName("EMPRESA").setAsFloat(CodigoEmpresa);
    q.ExecSQL();
    unidade.Confirma();
}

db::DateTime ServerDate(db::Database& Banco) { return DataHoraServidor(&Banco); }

db::DateTime fDataServidor(db::Database& Banco) {
    try {
        return ServerDate(Banco);
    } catch (const std::exception&) {
        // Replaces the original error text, so a caller that needs the cause has to use
        // ServerDate.
        throw std::runtime_error(kMsgErroDataServidor);
    }
}

// Finds the materials through the note's own control rows, so it must run while they still exist:
// after excluirControleICMSSTRetido for the same note it changes nothing.
int AtualizarControleICMSSTRetido(const std::string& SequencialNotaSaida) {
    db::Query q;
    q.SQL().Add("with usados as (");
    // A note can hold several control rows for one incoming note and material; distinct gives each
    // pair a single balance.
    q.SQL().Add("  select distinct c.sequencial_nota_entrada, c.codigo_material");
    q.SQL().Add("    from orbek_ven.controle_icmsst_retido c");
    q.SQL().Add("   where c.sequencial_nota_saida = :NOTA::double precision");
    q.SQL().Add("     and exists (select 1 from orbek_mat.item_entrada n where n.sequencial_nota_entrada = c.sequencial_nota_entrada");
    q.SQL().Add("                    and n.codigo_material = c.codigo_material)),");
    q.SQL().Add("saldo as (");
    // Each total has its own subquery, because joining items to control rows would count
    // quantities repeatedly when both sides have several rows. With 100 units received and 30 and
    // 20 used by other notes, disponiveis is 50, whatever this note itself used.
    q.SQL().Add("  select (select sum(n.quantidade) from orbek_mat.item_entrada n");
    q.SQL().Add("           where n.sequencial_nota_entrada = u.sequencial_nota_entrada and n.codigo_material = u.codigo_material)");
    q.SQL().Add("         - (select coalesce(sum(o.unidades_utilizadas), 0) from orbek_ven.controle_icmsst_retido o");
    q.SQL().Add("             where o.sequencial_nota_entrada = u.sequencial_nota_entrada and o.codigo_material = u.codigo_material");
    q.SQL().Add("               and o.sequencial_nota_saida <> :NOTA::double precision) as disponiveis,");
    // Without another note on the pair, min gives NULL, which equals no id in the update, so that
    // pair changes no row.
    q.SQL().Add("         (select min(o.id_controle_icmsst_retido) from orbek_ven.controle_icmsst_retido o");
    q.SQL().Add("           where o.sequencial_nota_entrada = u.sequencial_nota_entrada and o.codigo_material = u.codigo_material");
    q.SQL().Add("             and o.sequencial_nota_saida <> :NOTA::double precision) as primeira");
    q.SQL().Add("    from usados u)");
    q.SQL().Add("update orbek_ven.controle_icmsst_retido c set unidades_disponiveis = s.disponiveis");
    q.SQL().Add("  from saldo s where c.id_controle_icmsst_retido = s.primeira and s.disponiveis > 0");
    const auto nota = db::readNumber(AparaTexto(SequencialNotaSaida));
    // Raised before ExecSQL, so an unreadable note number changes nothing.
    if (!nota) throw std::runtime_error("Nota de saída inválida: \"" + SequencialNotaSaida + "\".");
    q.ParamByName("NOTA").setAsFloat(*nota);
    q.ExecSQL();
    return q.RowsAffected();
}

std::string CNPJIntermediadorNota(double IdNotaFiscal) {
    db::Query q;
    q.SQL().Add("select cp.cnpj_intermediador from orbek_nfe.nota_fiscal nf");
    // An inner join: a note without a category gives no row, which textoLookup turns into an empty
    // text, the same answer as for a NULL column.
    q.SQL().Add("  join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = nf.categoria");
    q.SQL().Add(" where nf.id_nota_fiscal = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    return textoLookup(q);
}

std::string PerfilCategoriaNota(double IdNotaFiscal) {
    db::Query q;
    q.SQL().Add("select cp.identificacao_perfil from orbek_nfe.nota_fiscal nf");
    q.SQL().Add("  join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = nf.categoria");
    q.SQL().Add(" where nf.id_nota_fiscal = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    return textoLookup(q);
}

bool existeGuiaRecolhimento(double IdOrdemCompra, double Empresa) {
    db::Query q;
    // max over no rows is NULL and becomes 0, so a company without purchase parameters gets false.
    // The outer select has no from clause and yields exactly one row, which lets the result be
    // read without an Eof test.
    q.SQL().Add("select case when coalesce((select max(p.informar_guia_recolhimento) from orbek_pec.parametro_ordem_compra_gado p");
    q.SQL().Add("                            where p.codigo_empresa = :EMPRESA::double precision), 0) = 1");
    q.SQL().Add("             and exists (select 1 from orbek_pec.ordem_compra_guia_rec_icms g");
    q.SQL().Add("                          where g.id_ordem_compra_gado = :ORDEM::double precision and trim(g.numero_guia) <> '')");
    q.SQL().Add("            then 1 else 0 end::double precision as existe");
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.ParamByName("ORDEM").setAsFloat(IdOrdemCompra);
    q.Open();
    return q.FieldByName("EXISTE").asFloat() == 1;
}

// The caller must have filled the list under key 9 beforehand; with an empty list the count is 0
// and the answer is true. A title linked to two listed notes counts twice, which does not matter
// to a test against 0.
bool semTitulosAbertosNotas() {
    db::Query q;
    q.SQL().Add("select count(*)::double precision as abertos from orbek_fin.relacionamento_titulo_receber r");
    q.SQL().Add("  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber");
    q.SQL().Add(" where r.sequencial_nota_saida in (select c.numero from orbek.clausula_in c where c.chave = 9)");
    q.SQL().Add("   and t.data_baixa is null");
    q.Open();
    return q.FieldByName("ABERTOS").asFloat() == 0;
}

// A caller that also needs the other notes' balances corrected has to call
// AtualizarControleICMSSTRetido first, since that reads the rows deleted here.
int excluirControleICMSSTRetido(double SequencialNotaSaida) {
    db::Query q;
    q.SQL().Add("delete from orbek_ven.controle_icmsst_retido where sequencial_nota_saida = :NOTA::double precision");
    q.ParamByName("NOTA").setAsFloat(SequencialNotaSaida);
    q.ExecSQL();
    return 0;
}

double empresaNota(double IdNotaFiscal) {
    db::Query q;
    // The aggregate returns one row even when the note does not exist, so the field can be read
    // without an Eof test.
    q.SQL().Add("select coalesce(max(codigo_empresa), 0) as empresa from orbek_nfe.nota_fiscal where id_nota_fiscal = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    q.Open();
    return q.FieldByName("EMPRESA").asFloat();
}

namespace {

// Strips the document to its digits, with NULL becoming an empty text, because GerarAutorizadosXML
// decides by length. Ordering by note first keeps the rows of one note together when the statement
// covers several.
void montaAutorizadosXML(db::Lines& SQL) {
    SQL.Add("select e.id_entidade, e.nome, regexp_replace(coalesce(e.cpf_cnpj, ''), '[^0-9]', '', 'g') as documento,");
    SQL.Add("       a.id_nota_fiscal as \"_nota\"");
    SQL.Add("  from orbek_nfe.nota_fiscal_autoriza_xml a join orbek_ven.entidade e on e.id_entidade = a.id_entidade");
    SQL.Add(" where a.id_nota_fiscal = " + std::string(kSqlNotasDoLote) + " order by a.id_nota_fiscal, e.id_entidade");
}

} // namespace

const ConsultaGrupoNFe kConsultaAutorizadosXML{"Q_TagsNFeAutorizaXML", &montaAutorizadosXML};

void GerarAutorizadosXML(std::vector<std::string>& TX2, double IdNotaFiscal) {
    // A single note runs as a batch of its own, so both forms share the same code.
    LoteGruposNFe lote;
    GerarAutorizadosXML(TX2, IdNotaFiscal, lote);
}

void GerarAutorizadosXML(std::vector<std::string>& TX2, double IdNotaFiscal, LoteGruposNFe& Lote) {
    // Collected apart and appended after the loop: if the third party is refused, the parts of the
    // first two do not reach TX2 either.
    std::vector<std::string> linhas;
    const BlocoTX2 parte = ParteTX2("AUTXML");
    LinhasNotaNFe linhasNota = Lote.linhas(kConsultaAutorizadosXML, IdNotaFiscal);
    db::Query& q = linhasNota.consulta();
    // dentro() ends the loop, not q.Eof(), because the statement is shaped for a batch and its
    // rows can belong to several notes.
    for (; linhasNota.dentro(); q.Next()) {
        const std::string doc = q.FieldByName("DOCUMENTO").asString();
        // The size equals the number of digits, as the query removed everything else: a document
        // shaped 000.000.000-00 arrives with 11 and goes out as CPF_GA03, while a missing one has
        // size 0 and is refused.
        if (doc.size() != 14 && doc.size() != 11)
            throw ErroTX2("O CPF/CNPJ da parte autorizada a baixar o XML (" + q.FieldByName("ID_ENTIDADE").asString() +
                          " - " + q.FieldByName("NOME").asString() + ") deve ter 11 ou 14 dígitos.");
        linhas.push_back(parte.abre);
        linhas.push_back((doc.size() == 14 ? "CNPJ_GA02=" : "CPF_GA03=") + doc);
        linhas.push_back(parte.fecha);
    }
    TX2.insert(TX2.end(), linhas.begin(), linhas.end());
}

std::vector<std::string> emailsFaturamentoEntidade(double IdEntidade) {
    db::Query q;
    // distinct works on the trimmed text, so an address stored with and without surrounding blanks
    // comes back once.
    q.SQL().Add("select distinct trim(email) as email from orbek_ven.entidade_email");
    q.SQL().Add(" where id_entidade = :ID::double precision and tipo_mail = 'FA' and coalesce(trim(email), '') <> ''");
    q.SQL().Add(" order by 1");
    q.ParamByName("ID").setAsFloat(IdEntidade);
    q.Open();
    std::vector<std::string> r;
    for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldByName("EMAIL").asString());
    return r;
}

} // namespace orbek
