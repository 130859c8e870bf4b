/*
 * Decides whether an existing request is followed up or a new one made, and moves a platform
 * answer into a database row. The two list functions read the same list but answer different
 * questions: one looks at the newest request of a property, the other at all of them. The three
 * copy functions write separate column groups of the row, so a caller can apply just the groups an
 * answer carries. They neither open nor post the row, which stays the caller's job.
 */
#include "purchasing/ordem_compra_monitoramento_regras.h"

#include <utility>

namespace orbek {

// The first entry of the property settles the answer, so the list must arrive newest first. For
// property 7, a list of (5, "0"), (7, "1") gives index 1, while (7, "2"), (7, "0") gives nullopt
// because the older open request is never reached.
std::optional<int> SolicitacaoAConsultar(const std::vector<SolicitacaoListada>& lista, BotaoMonitoramento botao,
                                         double propriedade) {
    if (botao == BotaoMonitoramento::Nova) return std::nullopt;
    for (int i = 0; i < static_cast<int>(lista.size()); ++i) {
        if (lista[i].idPropriedade != propriedade) continue;
        const std::string& s = lista[i].situacaoSolicitacao;
        if (s == "0" || s == "1") return i;
        return std::nullopt;  // the property's newest request is closed
    }
    return std::nullopt;
}

// Unlike SolicitacaoAConsultar, this scans past the newest entry, so an older request in state
// "0", "1" or "2" without a monitoring number still counts.
bool HaSolicitacaoPendente(const std::vector<SolicitacaoListada>& lista, double propriedade) {
    for (const SolicitacaoListada& s : lista)
        if (s.idPropriedade == propriedade && !s.temMonitoramento && s.situacaoSolicitacao != "3") return true;
    return false;
}

namespace {

// An empty text is stored as null, which also wipes whatever the column held before.
void monitTexto(db::DataSet& linha, const char* coluna, const std::string& valor) {
    db::Field& f = linha[coluna];
    if (valor.empty()) f.clear();
    else f.setAsString(valor);
}

// A date the platform did not give (serial 0) stays null: nothing is invented.
void monitData(db::DataSet& linha, const char* coluna, db::DateTime valor) {
    db::Field& f = linha[coluna];
    if (valor.serial() == 0) f.clear();
    else f.setAsDateTime(valor);
}

} // namespace

void CopiaSolicitacao(const TMonitoramento& m, db::DataSet& linha) {
    monitTexto(linha, "ID_SOLICITACAO", m.idSolicitacao);
    monitTexto(linha, "SITUACAO_SOLICITACAO", m.status_solicitacao);
    monitTexto(linha, "DESCRICAO_SOLICITACAO", m.status_solicitacao_descricao);
    monitTexto(linha, "MENSAGEM", m.smessage);
}

void CopiaConclusao(const TMonitoramento& m, db::DataSet& linha) {
    monitTexto(linha, "ID_MONITORAMENTO", m.monitoramento);
    monitTexto(linha, "SITUACAO_MONITORAMENTO", m.status_monitoramento);
    monitTexto(linha, "DESCRICAO_MONITORAMENTO", m.status_monitoramento_descricao);
    monitData(linha, "DATA_CONCLUSAO", m.data_conclusao);
}

void CopiaMonitoramento(const TMonitoramento& m, db::DataSet& linha) {
    // The table holds pointers into m, so no text is copied before monitTexto reads it.
    const std::pair<const char*, const std::string*> textos[] = {
        {"BIOMA", &m.bioma},
        {"LATITUDE", &m.latitude},
        {"LONGITUDE", &m.longitude},
        {"COORDENADAS_ALTERADAS", &m.coordenadas_alteradas},
        {"PARECER", &m.parecer},
        {"TIPO_MONITORAMENTO", &m.tipo_monitoramento},
        {"ANOTACOES", &m.anotacoes},
        {"STATUS", &m.status},
        {"LATITUDE_DECIMAL", &m.latitudeDecimal},
        {"LONGITUDE_DECIMAL", &m.longitudeDecimal},
        {"ID_SMBA", &m.id_smba},
        {"COMERCIALIZACAO", &m.nao_teve_comercializacao},
        {"USUARIO_ALTERACAO_PERTIDA", &m.user_alteracao_partida},
        {"BLOCKCHAINHASH", &m.blockChainHash},
        {"ANALISE_CARTOGRAFICA_COMPL", &m.analise_cartografica_complemento},
        {"ANALISE_CARTOGRAFICA_PARECER", &m.analise_cartografica_parecer},
        {"LINK_PDF_RESULTADO", &m.pdf},
    };
    for (const auto& [coluna, valor] : textos) monitTexto(linha, coluna, *valor);
    monitData(linha, "DATA_MONITORAMENTO", m.data_monitoramento);
    monitData(linha, "DATA_CADASTRO_PARTIDA", m.data_cadastro_partida);
}

} // namespace orbek
