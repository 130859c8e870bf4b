#pragma once
// Homologation of the boleto settings of a pair (collection species, bank account). While the pair
// is in homologation every boleto stores the current settings as the pair's key (scrambled) and a
// history row; once it is homologated every boleto compares the current settings with the stored
// key and writes each difference as a divergence row of the database session, which the
// divergence report lists.
#include "boleto/bo_linha_titulo.h"
#include "forms/u_relatorio_default.h"
#include "platform/db/query.h"

#include <memory>
#include <string>
#include <vector>

namespace orbek {

// What the boleto run holds for the check of its current title.
struct EntradaHomologacao {
    LinhaBoleto Titulo;                // current row of the selection; empty: no current row
    LinhaBoleto ParametrosFinanceiro;  // Q_ParametrosFinanceiro (IMPRIME_COMPROVANTE_ENTREGA)
    LinhaBoleto Parametros;            // Q_Parametros (DESCONTO_ABATIMENTO_BOLETO)
    std::string ObservacaoBoleto;      // V_ObservacaoBoleto: the template before substitution
    std::string PostoAgencia;          // V_PostoAgencia
    std::string DadosAgenciaBoleto;    // V_DadosAgenciaBoleto: six values joined by "|"
};

// The pair's homologation row while a check runs.
struct THomologacaoBoleto {
    double Id_homologacao_boleto = 0;
    std::string Homologado;  // "1" homologated; "0" or "" in homologation
    std::string Chave_boleto;
    std::string Data_chave_boleto;
    std::string Usuario_chave_boleto;
    std::string Versao_chave_boleto;
    std::string Descricao_conta;
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0;
    double sequencial_conta_corrente = 0;

    void Limpa() { *this = THomologacaoBoleto(); }
};

// The record of the check in progress (cleared before and after every check).
THomologacaoBoleto& HomologacaoBoleto();

// Number of values of the key of layout "1".
inline constexpr int kValoresChaveHomologacao = 58;
// Label written to campo_alterado for the 1-based position of the key.
const char* RotuloChaveHomologacao(int Posicao);

// The key text of layout "1": 58 values joined by "|" (a null value is empty).
std::string MontaChaveHomologacao(const EntradaHomologacao& Entrada);

// Runs the check for the current title. Shows "ATENÇÃO! Conta Corrente em Homologação!" for a
// pair in homologation. A database error passes to the caller after the record was cleared.
void VerificaHomologacaoBoleto(const EntradaHomologacao& Entrada, db::Database* Conexao = nullptr);
// Stores the scrambled key on the record's pair and writes the history row of type "B".
void GravaChaveHomologacao(const std::string& ChaveEmbaralhada, db::Database* Conexao = nullptr);
// Writes the differences of stored (Antigos) and current (Novos) values for the record's pair.
void RegistraDivergencias(const std::vector<std::string>& Antigos, const std::vector<std::string>& Novos,
                          db::Database* Conexao = nullptr);
// True when the session's latest check found a difference.
bool ExisteDivergenciaHomologacao(db::Database* Conexao = nullptr);

// TF_Rel_DivergenciaHomologacao: the session's divergence rows with the pair's company, bank,
// agency, account and species.
class TF_Rel_DivergenciaHomologacao : public TF_Relatorio_Default {
public:
    explicit TF_Rel_DivergenciaHomologacao(db::Database* Conexao = nullptr);
    ~TF_Rel_DivergenciaHomologacao() override;

    report::Label* lblUsuario;
    db::Query Q_DivergenciaHomologacaoBoleto;

    // Opens the rows, fills the user and title labels and previews the report.
    void Pr_ImprimeDivergenciaHomologacao();
    // The pages of the report over the session's rows (the query is closed again).
    std::shared_ptr<const report::Document> Paginas();
};

} // namespace orbek
