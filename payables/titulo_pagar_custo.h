#pragma once
// Cost split of a payable title without screens: the account a commitment stands for, the checks of
// a split row before it is posted or deleted, the balance check, the employee rights over the split,
// and the database moves that rebuild a split (from the incoming note, from a distribution table).
// Every refusal is a Refusal with the screen's text; the screens show it.
#include "platform/db/db.h"

#include <string>

namespace orbek {

// The ledger account of a commitment in the title's company (or the company it is a branch of), as
// the row dialog's Q_ContaContabil reads it; zeros when there is none.
struct ContaContabilCusto {
    double CodigoContaContabil = 0;
    double PossuiCentroCusto = 0;
    double PossuiObjetoCusto = 0;   // cost objects configured for the account
    db::Value CodigoObjetoCusto;    // the single one, when there is exactly one
    std::string Descricao;          // its description
    bool muitosObjetos() const { return PossuiObjetoCusto > 1; }
};
// Fills Conta from the open Q_ContaContabil (zeros without a row).
ContaContabilCusto LeContaContabilCusto(const db::DataSet& Q_ContaContabil);
// The statement of Q_ContaContabil (parameters codigo_empenho, codigo_empresa).
void ConfiguraContaContabilCusto(db::Query& Q_ContaContabil);

struct OpcoesCusto {
    bool Unificado = false;          // the title screen's unified chart
    bool UnificadoDialogo = false;   // the row dialog's (read when it was shown)
    bool MetodoC = false;            // CALCULO_FATURAMENTO "METODO_C": no user-permission checks
    std::string Usuario;             // the database user, trimmed, in capitals
};

// The checks of a split row before it is posted, in order; may empty the row's cost object (an
// account without cost centre) and sets ID_HISTORICO from CODIGO_HISTORICO.
void ChecaLinhaCustoTitulo(db::DataSet& Custo, const db::DataSet& Titulo, const ContaContabilCusto& Conta,
                           const OpcoesCusto& Opcoes);

// The title's split belongs to its incoming note: a note title of origin "M" whose note has origin
// "M" and an entry date on or after the configured Data_Sistema_Custo_NE.
bool RateioPertenceNota(const db::DataSet& Titulo);
extern const char* const kMensagemRateioNota;

// The balance check of a title whose species requires it (title value not 0): refuses with the
// error "O total do rateio custo ( .. ) não confere ..." when the stored rows do not add up.
void VerificaRateioTitulo(const db::Value& Chave, double Valor);

// The distribution rights for Tipo 0 add, 1 modify, 2 delete: refuses with the information texts.
void VerificaPermissaoDistribuicaoTitulo(int Tipo, const db::DataSet& Titulo, const std::string& Usuario);

// The split rebuilt from the incoming note, and a distribution table applied to the stored title.
// Neither commits: the caller runs them in the transaction of the title's save.
void RegeneraCustoNota(const db::Value& Nota, const db::Value& Chave, const db::Value& Vencimento);
void AplicaTabelaRateio(double Tabela, const db::Value& Chave);

} // namespace orbek
