// The manager's trip-monitoring, trip-console and traceability hand-offs of its loading lists.
#include "edoc/screens/u_edoc_monitoramento.h"

#include "edoc/screens/u_edoc.h"
#include "platform/db/array_literal.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

namespace orbek {

namespace {

db::Database& bancoMonitoramento() { return db::databaseByAlias(db::kDataBaseAlias); }

void linhaMonitoramento(const LogManager& Log, const std::string& Texto, CorLog Cor) {
    if (Log) Log(Texto, Cor);
}

std::string numeroRomaneioMonitoramento(double Romaneio) { return db::fixedNumber(Romaneio, 0); }

RespostaMonitoramento recusaMonitoramento(const char* Texto) { return {-1, Texto}; }

ServicosMonitoramentoEDoc& servicosRegistrados() {
    static ServicosMonitoramentoEDoc s;
    return s;
}

// The lists of a result: list and company, then (when read) flag, counts, status and protocol.
std::vector<RomaneioMonitoramento> romaneiosLidos(const db::Result& r) {
    std::vector<RomaneioMonitoramento> romaneios;
    const bool completo = PQnfields(r.get()) >= 7;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        RomaneioMonitoramento m;
        m.sequencialRomaneio = db::toNumber(PQgetvalue(r.get(), i, 0));
        m.codigoEmpresa = db::toNumber(PQgetvalue(r.get(), i, 1));
        if (completo) {
            m.utilizaMonitoramento = static_cast<int>(db::toNumber(PQgetvalue(r.get(), i, 2)));
            m.notasPendentes = static_cast<int>(db::toNumber(PQgetvalue(r.get(), i, 3)));
            m.notasAprovadas = static_cast<int>(db::toNumber(PQgetvalue(r.get(), i, 4)));
            m.status = PQgetvalue(r.get(), i, 5);
            m.protocolo = db::toNumber(PQgetvalue(r.get(), i, 6));
        }
        romaneios.push_back(std::move(m));
    }
    return romaneios;
}

// The lists of the notes (master for a transshipment list) with their notes counted.
std::vector<RomaneioMonitoramento> leRomaneiosMonitoramento(const std::vector<double>& Notas, bool Console) {
    if (Notas.empty()) return {};
    const std::string flag = Console ? "coalesce(p.utiliza_monitoramento_viagem, 0)"
                                     : "coalesce(t.utiliza_sistema_monitoramento, 0)";
    const std::string filtro = Console ? " where coalesce(p.utiliza_monitoramento_viagem, 0) = 1 and p.layout_integracao = 'T'" : "";
    const db::Result r = bancoMonitoramento().execute(
        "select l.seq, coalesce(r.codigo_empresa, 0), " + flag + ","
        "       (select count(*) from orbek_mat.nota_saida x where x.sequencial_romaneio = l.seq"
        "           and coalesce(nullif(x.situacao, ''), 'G') = 'G'),"
        "       (select count(*) from orbek_mat.nota_saida x where x.sequencial_romaneio = l.seq and x.situacao = 'I'),"
        "       coalesce(nullif(r.status_monitoramento, ''), 'P'), coalesce(r.protocolo_envio_moni, 0)"
        "  from (select distinct case when ro.transbordo_carga = 1 and ro.sequencial_romaneio_mestre is not null"
        "                             then ro.sequencial_romaneio_mestre else ro.sequencial_romaneio end as seq"
        "          from orbek_mat.nota_saida ns"
        "          join orbek_ven.romaneio ro on ro.sequencial_romaneio = ns.sequencial_romaneio"
        "         where ns.id_nota_fiscal = any($1::double precision[])) l"
        "  join orbek_ven.romaneio r on r.sequencial_romaneio = l.seq"
        "  left join orbek_ven.transportadora t on t.sequencial_transportadora = r.sequencial_transportadora"
        "  left join orbek_ven.parametros p on p.codigo_empresa = r.codigo_empresa" +
            filtro + " order by l.seq",
        {db::Value(db::LiteralArray(Notas))});
    return romaneiosLidos(r);
}

bool parametroMonitoramento(double Empresa, const char* Condicao) {
    const db::Result r = bancoMonitoramento().execute(
        std::string("select 1 from orbek_ven.parametros p where p.codigo_empresa = $1 and ") + Condicao,
        {db::Value(Empresa)});
    return PQntuples(r.get()) > 0;
}

// The monitoring status read as a number; none when it is not one.
std::optional<int> statusNumericoMonitoramento(const std::string& Status) {
    int n = 0;
    const auto [fim, erro] = std::from_chars(Status.data(), Status.data() + Status.size(), n);
    if (erro != std::errc() || fim != Status.data() + Status.size() || Status.empty()) return std::nullopt;
    return n;
}

} // namespace

void RegistraMonitoramentoEDoc(ServicosMonitoramentoEDoc Servicos) { servicosRegistrados() = std::move(Servicos); }

const ServicosMonitoramentoEDoc& servicosMonitoramentoEDoc() {
    ServicosMonitoramentoEDoc& s = servicosRegistrados();
    if (!s.enviaViagem)
        s.enviaViagem = [](double, double) {
            return recusaMonitoramento("O envio de viagens ao monitoramento ainda não está disponível nesta versão.");
        };
    if (!s.cancelaViagem)
        s.cancelaViagem = [](double, const std::string&, double) {
            return recusaMonitoramento("O cancelamento de viagens no monitoramento ainda não está disponível nesta versão.");
        };
    if (!s.integraViagem)
        s.integraViagem = [](QWidget*, double, double) {
            return recusaMonitoramento("A integração de viagens ainda não está disponível nesta versão.");
        };
    if (!s.enviaSafeTrace)
        s.enviaSafeTrace = [](double, double) {
            return recusaMonitoramento("A exportação de rastreabilidade ainda não está disponível nesta versão.");
        };
    return s;
}

std::vector<RomaneioMonitoramento> romaneiosEnvioXMLMonitoramento(const std::vector<double>& Notas) {
    return leRomaneiosMonitoramento(Notas, false);
}
std::vector<RomaneioMonitoramento> romaneiosMonitoramentoViagem(const std::vector<double>& Notas) {
    return leRomaneiosMonitoramento(Notas, true);
}

std::vector<RomaneioMonitoramento> romaneiosXMLSafeTrace(const std::vector<double>& Notas) {
    if (Notas.empty()) return {};
    const db::Result r = bancoMonitoramento().execute(
        "select distinct ns.sequencial_romaneio, coalesce(ro.codigo_empresa, 0)"
        "  from orbek_mat.nota_saida ns"
        "  join orbek_ven.romaneio ro on ro.sequencial_romaneio = ns.sequencial_romaneio"
        "  join orbek_fin.cliente cl on cl.codigo_cliente = ns.codigo_cliente"
        " where ns.id_nota_fiscal = any($1::double precision[])"
        "   and ns.situacao = 'I' and cl.ativo_safe_trace = 1"
        " order by 1",
        {db::Value(db::LiteralArray(Notas))});
    return romaneiosLidos(r);
}

bool utilizaSistemaMonitoramento(double Empresa) {
    return parametroMonitoramento(Empresa, "p.utiliza_monitoramento_viagem = 1 and p.layout_integracao = 'R'");
}
bool utilizaIntegracaoSafeTrace(double Empresa) { return parametroMonitoramento(Empresa, "p.integra_safe_trace = 1"); }

void enviarXMLViagemMonitoramento(const std::vector<RomaneioMonitoramento>& Romaneios, const LogManager& Log) {
    const ServicosMonitoramentoEDoc& s = servicosMonitoramentoEDoc();
    for (const RomaneioMonitoramento& r : Romaneios) {
        if (r.utilizaMonitoramento != 1 || r.notasPendentes > 0 || r.status != "P") continue;
        const std::string numero = numeroRomaneioMonitoramento(r.sequencialRomaneio);
        try {
            linhaMonitoramento(Log, " ", CorLog::Preto);
            linhaMonitoramento(Log, "Iniciando o envio do XML da Viagem... Romaneio: " + numero, CorLog::Preto);
            const RespostaMonitoramento resposta = s.enviaViagem(r.codigoEmpresa, r.sequencialRomaneio);
            if (resposta.codigo <= 0) {
                linhaMonitoramento(Log, "Erro: " + resposta.mensagem, CorLog::Vermelho);
            } else {
                linhaMonitoramento(Log, "Envio do XML Concluído!", CorLog::Verde);
                linhaMonitoramento(Log, resposta.mensagem, CorLog::Verde);
            }
        } catch (const std::exception& e) {
            linhaMonitoramento(Log, "Falha ao enviar o XML da Viagem Monitoramento do Romaneio: " + numero + ". Erro: " + e.what(),
                  CorLog::Vermelho);
        }
    }
}

void cancelarIntegracaoViagem(const std::vector<RomaneioMonitoramento>& Romaneios, const LogManager& Log) {
    const ServicosMonitoramentoEDoc& s = servicosMonitoramentoEDoc();
    for (const RomaneioMonitoramento& r : Romaneios) {
        if (r.utilizaMonitoramento != 1 || r.notasPendentes > 0 || (r.status != "A" && r.status != "M") ||
            r.notasAprovadas > 0)
            continue;
        const std::string numero = numeroRomaneioMonitoramento(r.sequencialRomaneio);
        try {
            linhaMonitoramento(Log, "", CorLog::Preto);
            linhaMonitoramento(Log, "Iniciando o cancelamento da Integração da Viagem...", CorLog::Preto);
            // The service's trip id is a 32-bit whole number: a stored protocol that is not one is
            // refused, never cut to another trip's id.
            if (!(r.protocolo >= 1 && r.protocolo <= 2147483647.0) || r.protocolo != std::floor(r.protocolo)) {
                linhaMonitoramento(Log, "Erro: O protocolo de monitoramento \"" + db::generalNumber(r.protocolo, 15) +
                                            "\" do romaneio " + numero + " não é um número de viagem válido.",
                                   CorLog::Vermelho);
                continue;
            }
            const RespostaMonitoramento resposta = s.cancelaViagem(r.protocolo, numero, r.codigoEmpresa);
            if (resposta.codigo <= 0) {
                linhaMonitoramento(Log, "Erro: " + resposta.mensagem, CorLog::Vermelho);
            } else {
                linhaMonitoramento(Log, "Integração Viagem Cancelada! " + resposta.mensagem, CorLog::Verde);
                linhaMonitoramento(Log, resposta.mensagem, CorLog::Verde);
            }
        } catch (const std::exception& e) {
            linhaMonitoramento(Log, "Falha ao enviar o XML da Viagem Monitoramento do Romaneio: " + numero + ". Erro: " + e.what(),
                  CorLog::Vermelho);
        }
    }
}

void integrarViagemMonitoramento(const std::vector<RomaneioMonitoramento>& Romaneios, QWidget* Owner,
                                 const LogManager& Log) {
    if (Romaneios.empty()) return;
    const ServicosMonitoramentoEDoc& s = servicosMonitoramentoEDoc();
    linhaMonitoramento(Log, "Iniciando Integração Trafegus", CorLog::Preto);
    for (const RomaneioMonitoramento& r : Romaneios) {
        if (r.utilizaMonitoramento != 1 || r.notasPendentes > 0) continue;
        if (r.status != "P") {
            const std::optional<int> n = statusNumericoMonitoramento(r.status);
            if (!n)
                throw std::runtime_error("'" + r.status + "' não é um valor inteiro válido.");
            if (*n != 0) continue;  // already integrated (1 to 3)
        }
        const std::string numero = numeroRomaneioMonitoramento(r.sequencialRomaneio);
        try {
            linhaMonitoramento(Log, " ", CorLog::Preto);
            const RespostaMonitoramento resposta = s.integraViagem(Owner, r.codigoEmpresa, r.sequencialRomaneio);
            if (resposta.codigo > 0) {
                linhaMonitoramento(Log, "Envio da Integração da Viagem Concluída!", CorLog::Verde);
                linhaMonitoramento(Log, resposta.mensagem, CorLog::Verde);
            } else {
                linhaMonitoramento(Log, "Erro: " + resposta.mensagem, CorLog::Vermelho);
            }
        } catch (const std::exception& e) {
            linhaMonitoramento(Log,
                  "Falha ao enviar o integração da Viagem Monitoramento do Romaneio: " + numero + ". Erro: " + e.what(),
                  CorLog::Vermelho);
        }
    }
}

// A list's failure is written in red and the next list follows.
void enviarXMLSafeTrace(const std::vector<RomaneioMonitoramento>& Romaneios, const LogManager& Log) {
    const ServicosMonitoramentoEDoc& s = servicosMonitoramentoEDoc();
    for (const RomaneioMonitoramento& r : Romaneios) {
        const std::string numero = numeroRomaneioMonitoramento(r.sequencialRomaneio);
        try {
            linhaMonitoramento(Log, " ", CorLog::Preto);
            linhaMonitoramento(Log, "Iniciando o envio do XML da Safe Trace... Romaneio: " + numero, CorLog::Preto);
            const RespostaMonitoramento resposta = s.enviaSafeTrace(r.codigoEmpresa, r.sequencialRomaneio);
            if (resposta.codigo <= 0)
                linhaMonitoramento(Log, "Erro: " + resposta.mensagem, CorLog::Vermelho);
            else
                linhaMonitoramento(Log, "Envio do XML Concluído!", CorLog::Verde);
        } catch (const std::exception& e) {
            linhaMonitoramento(Log, "Erro: " + std::string(e.what()), CorLog::Vermelho);
        }
    }
}

// ---- the manager's side ----

void TF_eDoc::BtnMonitoramentoClick(QObject*) {
    if (!BtnMonitoramento->isEnabled()) return;
    if (ui::confirm(ui::u("Confirma o envio do XML Viagem para Monitoramento?")) != ui::mrYes) return;
    db::Query& selecao = selecionarNFe();
    std::vector<double> notas;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) notas.push_back(selecao.FieldByName("ID_NOTA_FISCAL").asFloat());
    try {
        enviarXMLViagemMonitoramento(romaneiosEnvioXMLMonitoramento(notas), logTela());
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
}

// After a send: the trip XML when the company monitors trips, the traceability export when it
// exports, then the trip console of the lists whose company integrates trips.
void TF_eDoc::monitoramentoPosEnvio(const std::vector<double>& Notas) {
    if (utilizaSistemaMonitoramento(vCodigoEmpresa)) enviarXMLViagemMonitoramento(romaneiosEnvioXMLMonitoramento(Notas), logTela());
    if (utilizaIntegracaoSafeTrace(vCodigoEmpresa)) enviarXMLSafeTrace(romaneiosXMLSafeTrace(Notas), logTela());
    integrarViagemMonitoramento(romaneiosMonitoramentoViagem(Notas), this, logTela());
}

void TF_eDoc::monitoramentoPosCancelamento(const std::vector<double>& Notas) {
    if (utilizaSistemaMonitoramento(vCodigoEmpresa)) cancelarIntegracaoViagem(romaneiosEnvioXMLMonitoramento(Notas), logTela());
}

} // namespace orbek
