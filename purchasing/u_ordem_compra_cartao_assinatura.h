#pragma once
// The rancher's signature card on the purchase-order screen: whether the card is on file and still
// valid (the panel's colour and text, and whether the button that opens it is offered), and opening
// the stored card.
//
// The card is written into a private temporary folder of this screen (readable by the user only),
// under a cleaned file name, and only document and image files are opened; the folder and the file
// go when the card's owner (the screen) closes.
#include "frame/u_orbek_anexos.h"
#include "platform/db/db.h"

#include <QColor>

#include <memory>
#include <optional>

#include <string>

namespace orbek {

// The rancher's most recently included card.
struct CartaoAssinatura {
    db::Value DataVigencia;  // date up to which the card may be used; null: no limit
    std::string Nome;        // the file's name as registered
    db::Bytes Arquivo;       // the file's contents
};

// What the panel shows.
struct SituacaoCartaoAssinatura {
    bool PainelVisivel = false;  // the procedence demands the signature conference
    bool Avaliado = false;       // a rancher is set and the card was read: colour and text below
    QColor Cor;
    std::string Texto;
    bool BotaoVisivel = false;   // a valid card is on file
};

inline constexpr const char* kCartaoNaoAnexadoProjeto = "Cartão de Assinatura não anexado ao Cadastro de Pecuarista";

// The panel for the requirement, a rancher being set, the card (none: not on file) and the
// server's date: a card expires only when its validity date is before that date.
SituacaoCartaoAssinatura AvaliaCartaoAssinatura(bool Exige, bool TemPecuarista,
                                                const std::optional<CartaoAssinatura>& Cartao, db::DateTime Hoje);

// The card's file name, type and private folder follow the attachments' rules (u_orbek_anexos.h).

// The name of the cards' folder (followed by a unique suffix) in the private temporary folder: the
// setting ORBEK_PASTA_CARTAO_ASSINATURA, default "MARVOLEN", reduced to a plain name.
std::string NomePastaCartaoAssinatura();

// The card of one screen: Q_PecuaristaCartaoAssinatura and the private folder of opened cards.
class TCartaoAssinaturaPecuarista {
public:
    TCartaoAssinaturaPecuarista();
    ~TCartaoAssinaturaPecuarista();

    // The rancher's most recent card (parameter id_entidade_proprietario = IdPecuarista).
    db::Query Q_PecuaristaCartaoAssinatura;

    // Reads the card when the requirement holds and a rancher is set, and evaluates the panel on
    // the server's date.
    SituacaoCartaoAssinatura Verifica(bool Exige, const db::Value& IdPecuarista);
    // Writes the card last read into the private folder and opens it. An empty file name: the
    // information "Cartão de Assinatura não Anexado! Verifique." and nothing else. Any failure
    // raises "Erro ao Carregar o Cartão de Assinatura!" followed by the reason. Answers the path
    // written (empty when nothing was written).
    std::string Visualiza();
    // Removes the folder and every card written into it.
    void Limpa();

    // The private folder (created on the first card opened; empty before).
    std::string Pasta() const;

private:
    TPastaAnexos pasta_{NomePastaCartaoAssinatura() + "-"};
};


} // namespace orbek
