/*
 * Selects the day's titles, refuses an unusable selection, then takes the rows in order through
 * drawing the number, warning about the range, filling the boleto and handing it to the output.
 * Number, warning, outside component and output are reached through the hook set, so a caller can
 * replace them without touching the loop. An exception from a hook leaves the loop at once, and
 * rows already handed to the output stay done.
 */
#include "boleto/bo_impressao_direta.h"

#include "boleto/bo_modelo.h"
#include "boleto/bo_preenchimento.h"
#include "boleto/bo_producao.h"
#include "boleto/bo_selecao_boleto.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"

namespace orbek {

GanchosImpressaoDireta GanchosImpressaoDiretaPadrao()
{
    GanchosImpressaoDireta g;
    // The form object lives for one call, built on the run's connection.
    g.GeraNossoNumero = [](db::Database& Conexao, const LinhaBoleto& Linha) {
        TF_eDocImpressaoBoleto form(Conexao);
        return form.GeraNossoNumero(NumeroColuna(Linha, "SEQUENCIAL_TITULO_RECEBER"));
    };
    g.AcabouFaixaNN = [](db::Database& Conexao, double Banco, double Conta) { AcabouFaixaNN(Conexao, Banco, Conta); };
    g.ComponenteExterno = [](db::Database&, const LinhaBoleto&, const std::string&) {
        throw Refusal(MensagemSemComponenteExterno);
    };
    g.Saida = [](TboTitulo& Boleto, bool Imprimir) {
        if (Imprimir)
            Boleto.Imprimir();
        else
            Boleto.Visualizar();
    };
    return g;
}

int ImpressaoDiretaBoletos(db::Database& Conexao, bool Avulsa, int Imprimir, const GanchosImpressaoDireta& Ganchos)
{
    // The selection date comes from the database server's clock, so a wrong workstation date does
    // not change which titles are found.
    const db::DateTime agora = DataHoraServidor(&Conexao);
    const QDate hoje(agora.year(), agora.month(), agora.day());
    const std::vector<LinhaBoleto> linhas = SelecionaTitulosBoleto(Conexao, OrigemSelecao::Notas, 0, hoje, Avulsa);
    // The refusals stand before the loop, so a refused run has drawn no number and shown no
    // boleto.
    if (linhas.empty())
        throw Refusal("Não há boletos a serem impressos!");
    const LinhaBoleto& primeira = linhas.front();
    if (ValorColuna(primeira, "CODIGO_BANCO").isNullOrEmpty())
        throw Refusal("O título referente a nota " + TextoColuna(primeira, "NOTA_SAIDA") +
                      " não esta relacionado a nenhum banco!");
    if (ValorColuna(primeira, "SEQ_CONTA_CORRENTE_DEFAULT").isNullOrEmpty())
        throw Refusal("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!");

    const ConfiguracaoBoleto config = LeConfiguracaoBoleto(Conexao);
    int n = 0;
    for (const LinhaBoleto& l : linhas) {
        // The financial parameters are read again for every row (ContextoDaLinha).
        ContextoBoleto c = ContextoDaLinha(Conexao, l, config, 0);
        c.ImpressaoDireta = true;
        // An account of the outside component prints through our own set when its bank has rules;
        // otherwise the outside engine is asked before a number is drawn.
        const bool externo = NumeroColuna(l, "UTILIZA_COBREBEMX") == 1;
        // A caller's hook that returns ends the run here with the count so far; the standard hook
        // throws, so the return is not reached.
        if (externo && !BancoTemClasseRegras(NumeroColuna(l, "CODIGO_BANCO"))) {
            Ganchos.ComponenteExterno(Conexao, l, "");
            return n;  // the outside component ends the run
        }
        // The number must be in the context before PreencheBoleto reads it.
        c.NossoNumero = Ganchos.GeraNossoNumero(Conexao, l);
        // Null and 0 both mean no correspondent bank. With CODIGO_BANCO 107 and
        // BANCO_CORRESPONDENTE 320 the warning is asked for 320 and SEQ_CONTA_CORRESPONDENTE; with
        // 0 it is asked for 107 and the default account.
        const bool correspondente = !ValorColuna(l, "BANCO_CORRESPONDENTE").isNullOrEmpty() &&
                                    NumeroColuna(l, "BANCO_CORRESPONDENTE") != 0;
        Ganchos.AcabouFaixaNN(Conexao,
                              correspondente ? NumeroColuna(l, "BANCO_CORRESPONDENTE") : NumeroColuna(l, "CODIGO_BANCO"),
                              correspondente ? NumeroColuna(l, "SEQ_CONTA_CORRESPONDENTE")
                                             : NumeroColuna(l, "SEQ_CONTA_CORRENTE_DEFAULT"));
        TboTitulo boleto;
        PreencheBoleto(boleto, c, &Conexao);
        Ganchos.Saida(boleto, Imprimir != 0);
        ++n;
    }
    return n;
}

} // namespace orbek
