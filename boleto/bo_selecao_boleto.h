#pragma once
// The boleto statements: the selection of the titles (one row per title with every value the
// boleto needs) in its two variants, and the run's auxiliary statements (sales and financial
// parameters, assignor company, bank observation, agencies). The texts are those the production
// form keeps; the routines open them on a connection and hand back rows.
#include "boleto/bo_linha_titulo.h"
#include "boleto/bo_preenchimento.h"
#include "platform/db/db.h"

#include <QDate>

#include <string>
#include <vector>

namespace orbek {

// Q_Impressao_Boleto_Laser: parameters :OPCAO_VALOR (0, 1, 2) and :DATA_BASE; optional sections
// CRITERIO-00 (titles in IN-list key 10, ordered by title) and CRITERIO-01 (titles of the notes in
// IN-list key 9, ordered by note and title), both written switched off.
const char* SqlImpressaoBoletoLaser();
// Q_Impressao_Boleto_Avulsa_Laser: the same columns but TIPO_IMPRESSAO_PLUGBOLETO, only titles
// related to an outgoing note and with a bank.
const char* SqlImpressaoBoletoAvulsaLaser();
// Q_Parametros (:CODIGO_EMPRESA), Q_ParametrosFinanceiro (:CODIGO_EMPRESA), Q_DadosCedente
// (:EMPRESA), Q_Observacao_Banco (:BANCO, :SEQUENCIAL_CONTA_CORRENTE), Q_AgenciaBoleto
// (:SEQUENCIAL_CONTA_CORRENTE, :SEQ_CONTA_CORRESPONDENTE).
const char* SqlParametros();
const char* SqlParametrosFinanceiro();
const char* SqlDadosCedente();
const char* SqlObservacaoBanco();
const char* SqlAgenciaBoleto();

enum class OrigemSelecao {
    Titulos,  // CRITERIO-00: the titles in IN-list key 10
    Notas,    // CRITERIO-01: the titles of the notes in IN-list key 9
};

// Opens the selection (the avulsa variant when Avulsa) on Conexao with the section of Origem
// switched on, and returns its rows. The IN-list key must be filled by the caller on the same
// connection.
std::vector<LinhaBoleto> SelecionaTitulosBoleto(db::Database& Conexao, OrigemSelecao Origem, int OpcaoValor,
                                                QDate DataBase, bool Avulsa = false);
// Opens a statement built on the selection (its text set, its other parameters bound) with
// :OPCAO_VALOR and :DATA_BASE (null when not valid) and returns its rows.
std::vector<LinhaBoleto> AbreSelecaoBoleto(db::Query& Selecao, int OpcaoValor, QDate DataBase);

// The first row of an auxiliary statement with its parameters (empty when it gives none).
LinhaBoleto LinhaParametros(db::Database& Conexao, double CodigoEmpresa);
LinhaBoleto LinhaParametrosFinanceiro(db::Database& Conexao, double CodigoEmpresa);
LinhaBoleto LinhaDadosCedente(db::Database& Conexao, double Empresa);
LinhaBoleto LinhaObservacaoBanco(db::Database& Conexao, const db::Value& Banco, const db::Value& Conta);
LinhaBoleto LinhaAgenciaBoleto(db::Database& Conexao, const db::Value& Conta, const db::Value& ContaCorrespondente);

// The run's settings read from the configuration: CALCULO_FATURAMENTO, CALCULO_MORA and
// CALCULO_MULTA.
struct ConfiguracaoBoleto {
    std::string MetodoFaturamento;
    std::string CalculoMora;
    std::string CalculoMulta;  // "METODO_A": the fine is a percentage (the outside engine)
};
ConfiguracaoBoleto LeConfiguracaoBoleto(db::Database& Conexao);

// The filling context of one selection row: the statements of its company, account and bank, the
// stored our-number (NUMERO_TITULO_BANCO) and the configuration.
ContextoBoleto ContextoDaLinha(db::Database& Conexao, const LinhaBoleto& Titulo, const ConfiguracaoBoleto& Config,
                               int OpcaoValor);

} // namespace orbek
