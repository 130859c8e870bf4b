#include "boleto/bo_impressao_direta.h"

#include "boleto/bo_modelo.h"
#include "boleto/bo_preenchimento.h"
#include "boleto/bo_selecao_boleto.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"

namespace orbek {

GanchosImpressaoDireta GanchosImpressaoDiretaPadrao()
{
    GanchosImpressaoDireta g;
    g.GeraNossoNumero = [](db::Database&, const LinhaBoleto&) -> std::string {
        throw Refusal("A geração do nosso número do boleto ainda não está disponível nesta versão.",
                      Refusal::Kind::Information);
    };
    g.AcabouFaixaNN = [](db::Database&, double, double) {};
    g.ComponenteExterno = [](db::Database&, const LinhaBoleto&, const std::string&) {
        throw Refusal("A impressão de boletos pelo componente externo ainda não está disponível nesta versão.",
                      Refusal::Kind::Information);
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
    const db::DateTime agora = DataHoraServidor(&Conexao);
    const QDate hoje(agora.year(), agora.month(), agora.day());
    const std::vector<LinhaBoleto> linhas = SelecionaTitulosBoleto(Conexao, OrigemSelecao::Notas, 0, hoje, Avulsa);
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
        c.NossoNumero = Ganchos.GeraNossoNumero(Conexao, l);
        const bool correspondente = !ValorColuna(l, "BANCO_CORRESPONDENTE").isNullOrEmpty() &&
                                    NumeroColuna(l, "BANCO_CORRESPONDENTE") != 0;
        Ganchos.AcabouFaixaNN(Conexao,
                              correspondente ? NumeroColuna(l, "BANCO_CORRESPONDENTE") : NumeroColuna(l, "CODIGO_BANCO"),
                              correspondente ? NumeroColuna(l, "SEQ_CONTA_CORRESPONDENTE")
                                             : NumeroColuna(l, "SEQ_CONTA_CORRENTE_DEFAULT"));
        if (NumeroColuna(l, "UTILIZA_COBREBEMX") == 1) {
            // Bank 104's outside component takes the our number without its first character.
            std::string nosso = c.NossoNumero;
            if (NumeroColuna(l, "CODIGO_BANCO") == 104 && !nosso.empty())
                nosso.erase(0, 1);
            Ganchos.ComponenteExterno(Conexao, l, nosso);
            return n;  // the outside component ends the run
        }
        TboTitulo boleto;
        PreencheBoleto(boleto, c, &Conexao);
        Ganchos.Saida(boleto, Imprimir != 0);
        ++n;
    }
    return n;
}

} // namespace orbek
