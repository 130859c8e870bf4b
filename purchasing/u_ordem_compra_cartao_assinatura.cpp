/*
 * Turns a rancher's stored signature card into a panel state and, on request, into an opened file.
 * Verifica runs the query for the newest card and hands its validity date to
 * AvaliaCartaoAssinatura, which picks colour, text and button without touching the database. The
 * query stays open afterwards, and Visualiza takes the name and bytes from that same row, so
 * Verifica has to come first.
 */
#include "purchasing/u_ordem_compra_cartao_assinatura.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_anexos.h"
#include "platform/files/desktop_open.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace orbek {

namespace {

const char* const kErroCartao = "Erro ao Carregar o Cartão de Assinatura!";

} // namespace

SituacaoCartaoAssinatura AvaliaCartaoAssinatura(bool Exige, bool TemPecuarista,
                                                const std::optional<CartaoAssinatura>& Cartao, db::DateTime Hoje) {
    SituacaoCartaoAssinatura s;
    s.PainelVisivel = Exige;
    // The panel can be visible with nothing judged: when the conference is demanded but no rancher
    // is set, Avaliado stays false and colour and text keep their defaults.
    if (!Exige || !TemPecuarista) return s;
    s.Avaliado = true;
    const QColor vermelho(Qt::red), verde(0, 185, 0);
    if (!Cartao) {
        s.Cor = vermelho;
        s.Texto = "Cartão de Assinatura não Anexado no Cadastro de Pecuarista";
        return s;
    }
    // A card is expired only when its validity date lies before the server's date.
    if (!Cartao->DataVigencia.isNullOrEmpty() && Cartao->DataVigencia.toDateTime().date() < Hoje.date()) {
        // With a validity of 10 March the card still passes on the 10th and is expired from the
        // 11th; a null validity skips this branch.
        s.Cor = vermelho;
        s.Texto = "Cartão de Assinatura Expirado em " + Cartao->DataVigencia.toDateTime().date().toString();
        return s;
    }
    s.Cor = verde;
    s.Texto = "Cartão de Assinatura Anexado";
    s.BotaoVisivel = true;
    return s;
}

std::string NomePastaCartaoAssinatura() {
    const char* ambiente = std::getenv("ORBEK_PASTA_CARTAO_ASSINATURA");
    // An unset and an empty setting both give the default, and so does one that cleaning reduces
    // to nothing, so the name is never empty.
    std::string nome = NomeAnexoLimpo(ambiente && *ambiente ? ambiente : "MARVOLEN");
    return nome.empty() ? "MARVOLEN" : nome;
}

TCartaoAssinaturaPecuarista::TCartaoAssinaturaPecuarista() {
    Q_PecuaristaCartaoAssinatura.SQL().setText(
        "select a.data_vigencia, a.cartao_assinatura_nome, a.cartao_assinatura_arquivo, a.id_pecuarista,"
        "       p.id_entidade"
        "  from orbek_pec.pecuarista_assinatura a"
        "  join orbek_pec.pecuarista p on p.id_entidade = a.id_pecuarista"
        " where p.id_entidade = :id_entidade_proprietario::double precision"
        " order by a.data_inclusao desc, a.id_pecuarista_assinatura desc"
        " limit 1");
}

TCartaoAssinaturaPecuarista::~TCartaoAssinaturaPecuarista() { Limpa(); }

SituacaoCartaoAssinatura TCartaoAssinaturaPecuarista::Verifica(bool Exige, const db::Value& IdPecuarista) {
    const bool temPecuarista = !IdPecuarista.isNullOrEmpty() && IdPecuarista.toDouble() != 0;
    std::optional<CartaoAssinatura> cartao;
    if (Exige && temPecuarista) {
        Q_PecuaristaCartaoAssinatura.Close();
        Q_PecuaristaCartaoAssinatura.ParamByName("id_entidade_proprietario").setValue(IdPecuarista);
        Q_PecuaristaCartaoAssinatura.Open();
        // Name and contents stay blank here because the evaluation reads just the validity;
        // Visualiza fetches both from the open query.
        if (!Q_PecuaristaCartaoAssinatura.IsEmpty())
            cartao = CartaoAssinatura{Q_PecuaristaCartaoAssinatura.FieldByName("DATA_VIGENCIA").value(), {}, {}};
    }
    return AvaliaCartaoAssinatura(Exige, temPecuarista, cartao, DataHoraServidor());
}

std::string TCartaoAssinaturaPecuarista::Visualiza() {
    db::Query& q = Q_PecuaristaCartaoAssinatura;
    // Active is tested first, as no query is open until Verifica has run for a rancher.
    const std::string registrado =
        q.Active() && !q.IsEmpty() ? q.FieldByName("CARTAO_ASSINATURA_NOME").asString() : std::string();
    if (registrado.empty()) {
        ui::information("Cartão de Assinatura não Anexado! Verifique.");
        return {};
    }
    try {
        return pasta_.Abre(registrado, q.FieldByName("CARTAO_ASSINATURA_ARQUIVO").asBytes());
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(kErroCartao) + e.what());
    }
}

void TCartaoAssinaturaPecuarista::Limpa() { pasta_.Limpa(); }

std::string TCartaoAssinaturaPecuarista::Pasta() const { return pasta_.Pasta(); }

} // namespace orbek
