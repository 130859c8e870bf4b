#pragma once
// The return the goods-return wizard, the re-invoicing order and the return-mode dialogs work on,
// as the returns screen (F_DevolucaoMercadoria) provides it: what they read of the chosen return
// and what they write back (the return created, the wizard's outcome). The returns screen owns
// the transaction of the return; nothing here commits or rolls back.
#include "receivables/instrucao_titulo_regras.h"

#include <string>
#include <vector>

namespace orbek {

// One returned item (a row of the returns screen's Q_WorkItemPedido).
struct ItemDevolvido {
    double SequencialProduto = 0;
    std::string TipoUnidadeMedida;  // "U" units, "P" weight, ...
    double Quantidade = 0;
    double QuantidadeCaixas = 0;
    double Desconto = 0;
    double ValorUnitario = 0;
    std::string UnidadeMedidaFaturamento;  // empty: no billing unit
    double QuantidadeFaturamento = 0;
    double ValorUnitarioFaturamento = 0;
    double ValorUnitarioTabela = 0;
};

// The totals of the returned items, as the returns screen computes them.
struct TotaisDevolucao {
    double TotalDesconto = 0, TotalDesconto2 = 0, TotalGeral = 0, TotalValorIcmsSt = 0, DescontoSobrepreco = 0;
};

class ContextoDevolucao {
public:
    virtual ~ContextoDevolucao() = default;

    // What the returns screen chose.
    virtual int TipoDevolucao() const = 0;  // RedivaRadioGroup1: 0..8 (0 Devolução, 1 Refaturamento, ...)
    virtual int Extensao() const = 0;       // RedivaRadioGroup2: 0 "Parcial", 1 "Integral"
    virtual bool QuebraPeso() const = 0;    // CheckBox1 "Quebra de Peso"
    virtual double Empresa() const = 0;     // DBLookupComboBox1: company of the return
    virtual const std::vector<ItemDevolvido>& Itens() const = 0;  // Q_WorkItemPedido
    virtual TotaisDevolucao Totais() const = 0;
    // SpeedButton4: gives a returned item back to the note (out of range: nothing happens).
    virtual void DevolveItem(std::size_t Indice) = 0;
    // Q_InstrucaoTitulo, Q_Titulo_Aberto: statements of the open titles of the returned order.
    virtual std::string SqlInstrucaoTitulo() const = 0;
    virtual std::string SqlTituloAberto() const = 0;
    // Q_Parametros: the company's instruction code for integral returns (0: none).
    virtual double CodigoInstrucaoIntegral() const = 0;
    virtual double SequencialPedido() const = 0;
    virtual double SequencialNotaSaida() const = 0;
    virtual double CodigoCliente() const = 0;
    virtual double PedidoAgrupado() const = 0;  // 1: the order belongs to a distribution of grouped orders
    virtual std::string Composicao() const = 0;  // the representative's commission composition
    virtual double CodigoFavorecido() const = 0;  // payee handed to a new payable
    virtual double ValorFavorecido() const = 0;
    virtual std::string PlacaVeiculo() const = 0;  // transport data of the new loading list
    virtual std::string NumeroLacre() const = 0;
    virtual double Transportadora() const = 0;

    // Written back by the wizard.
    virtual double IdDevolucaoPedido() const = 0;
    virtual void setIdDevolucaoPedido(double Id) = 0;
    virtual bool Concluido() const = 0;
    virtual void setConcluido(bool Concluido) = 0;
    virtual bool AssistenteAberto() const = 0;
    virtual void setAssistenteAberto(bool Aberto) = 0;
};

// The return as the collection-instruction screen reads it in its return mode.
EstadoDevolucao EstadoDe(const ContextoDevolucao& C);

// The open returns screen (null: none). The screen registers itself while open and keeps the
// context alive while registered.
ContextoDevolucao* F_DevolucaoMercadoria();
void RegistraDevolucaoMercadoria(ContextoDevolucao* Contexto);

// The goods-return wizard is running (F_DevolucaoMercadoriaAssistente) and has opened the
// receivable-title screen (its titulo_devolucao).
bool TituloDevolucaoAssistente();

// A context held as plain values: the returns screen fills it as the user chooses.
class ContextoDevolucaoValores : public ContextoDevolucao {
public:
    int tipo = 0, extensao = 0;
    bool quebra_peso = false;
    double empresa = 0;
    std::vector<ItemDevolvido> itens;
    std::string sql_instrucao_titulo, sql_titulo_aberto;
    double codigo_instrucao_integral = 0;
    double sequencial_pedido = 0, sequencial_nota_saida = 0, codigo_cliente = 0, pedido_agrupado = 0;
    std::string composicao;
    double codigo_favorecido = 0, valor_favorecido = 0;
    std::string placa_veiculo, numero_lacre;
    double transportadora = 0;
    TotaisDevolucao totais;  // as the returns screen sums its work list

    int TipoDevolucao() const override { return tipo; }
    int Extensao() const override { return extensao; }
    bool QuebraPeso() const override { return quebra_peso; }
    double Empresa() const override { return empresa; }
    const std::vector<ItemDevolvido>& Itens() const override { return itens; }
    TotaisDevolucao Totais() const override { return totais; }
    void DevolveItem(std::size_t Indice) override;
    std::string SqlInstrucaoTitulo() const override { return sql_instrucao_titulo; }
    std::string SqlTituloAberto() const override { return sql_titulo_aberto; }
    double CodigoInstrucaoIntegral() const override { return codigo_instrucao_integral; }
    double SequencialPedido() const override { return sequencial_pedido; }
    double SequencialNotaSaida() const override { return sequencial_nota_saida; }
    double CodigoCliente() const override { return codigo_cliente; }
    double PedidoAgrupado() const override { return pedido_agrupado; }
    std::string Composicao() const override { return composicao; }
    double CodigoFavorecido() const override { return codigo_favorecido; }
    double ValorFavorecido() const override { return valor_favorecido; }
    std::string PlacaVeiculo() const override { return placa_veiculo; }
    std::string NumeroLacre() const override { return numero_lacre; }
    double Transportadora() const override { return transportadora; }
    double IdDevolucaoPedido() const override { return id_devolucao_pedido_; }
    void setIdDevolucaoPedido(double Id) override { id_devolucao_pedido_ = Id; }
    bool Concluido() const override { return concluido_; }
    void setConcluido(bool C) override { concluido_ = C; }
    bool AssistenteAberto() const override { return assistente_aberto_; }
    void setAssistenteAberto(bool A) override { assistente_aberto_ = A; }

private:
    double id_devolucao_pedido_ = 0;
    bool concluido_ = false, assistente_aberto_ = false;
};

} // namespace orbek
