#include "banking/remittance/publicacao_remessa.h"

#include "frame/u_orbek.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QTimer>

#include <libpq-fe.h>

#include <vector>

namespace orbek {

namespace {

struct Pendente {
    std::unique_ptr<records::ArquivoRegistros> arquivo;
    std::string transacao;
};

std::vector<Pendente>& pendentes() {
    static std::vector<Pendente> p;
    return p;
}

QTimer* g_relogio = nullptr;

// "committed", "aborted", "in progress", or "" when it cannot be read now.
std::string situacaoTransacao(const std::string& transacao) {
    try {
        db::Database* propria = ConexaoPropria();
        db::Database& banco = propria ? *propria : ConexaoLeitura();
        const db::Result r = banco.execute("select pg_xact_status(cast($1 as xid8))", {db::Value(transacao)});
        // Null: a transaction too old to be known any more; the file keeps waiting, never guessed.
        if (PQntuples(r.get()) != 1 || PQgetisnull(r.get(), 0, 0)) return {};
        return PQgetvalue(r.get(), 0, 0);
    } catch (const std::exception&) {
        return {};
    }
}

void agendaRevisao() {
    if (!QCoreApplication::instance()) return;
    if (!g_relogio) {
        g_relogio = new QTimer(QCoreApplication::instance());
        g_relogio->setInterval(500);
        QObject::connect(g_relogio, &QTimer::timeout, [] {
            if (PublicaRemessasPendentes() == 0) g_relogio->stop();
        });
    }
    if (!g_relogio->isActive()) g_relogio->start();
}

} // namespace

void AguardaConfirmacaoRemessa(std::unique_ptr<records::ArquivoRegistros> Arquivo, std::string Transacao) {
    pendentes().push_back({std::move(Arquivo), std::move(Transacao)});
    agendaRevisao();
}

std::size_t PublicaRemessasPendentes() {
    auto& lista = pendentes();
    for (std::size_t i = 0; i < lista.size();) {
        const std::string situacao = situacaoTransacao(lista[i].transacao);
        if (situacao != "committed" && situacao != "aborted") {
            ++i;
            continue;
        }
        Pendente p = std::move(lista[i]);
        lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(i));
        if (situacao == "aborted") continue;  // the partial file goes with the writer
        try {
            p.arquivo->publica();
        } catch (const records::ErroArquivo& e) {
            // The batch is sent under this name: the written file stays under its partial name for
            // the user, never removed.
            const std::string parcial = p.arquivo->caminhoParcial().string();
            (void)p.arquivo.release();
            ui::error(QString::fromStdString(std::string(e.what()) + " O arquivo gravado ficou em " + parcial + "."));
        }
    }
    return lista.size();
}

bool RemessaPendente(const std::filesystem::path& Caminho) {
    for (const Pendente& p : pendentes())
        if (p.arquivo->caminho() == Caminho) return true;
    return false;
}

} // namespace orbek
