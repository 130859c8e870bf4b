#pragma once
// TF_Recebimento_Titulo_Conversao ("Detalhes Recebimento"): settles receivable titles of one client
// by converting them into new receivable titles (by default promissory notes) whose total equals
// the total of the titles they replace. The origin titles are the settlement screen's work rows;
// the destination titles are edited in TF_Recebimento_Titulo_Conversao_Detalhe. "OK" records the
// conversion (header, one item per origin, one per destination); the database settles the origin
// titles and links them to the new ones.
//
// The whole conversion is one unit, opened when the dialog shows: destination titles saved and
// origin titles dropped stay uncommitted inside it (each record under a savepoint of its own, so a
// refused record is undone alone); "OK" commits everything; "Cancela", closing the dialog or a
// failed "OK" roll it all back. In the settlement screen's returns mode the unit is a savepoint
// inside the goods-return wizard's transaction.
#include "forms/c_detail_grid2.h"
#include "forms/c_filter.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "receivables/recebimento_unidade.h"

namespace orbek {

class TF_Recebimento_Titulo_Conversao_Detalhe;

class TF_Recebimento_Titulo_Conversao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Conversao(QWidget* Owner = nullptr);
    ~TF_Recebimento_Titulo_Conversao() override;

    double valor_novo_titulo = 0;

    db::UpdateSQL Upd_Titulo_Destino;
    db::Query Q_Titulo_Destino;
    db::DataSource DS_Titulo_Destino;

    ui::Label* Label_Cliente;
    ui::DBGrid* DBGrid1;  // origin titles
    ui::Label* Label_Total_Origem;
    ui::SpeedButton* b_exclui_origem;  // "E&xclui"
    ui::DBGrid* DBGrid2;  // destination titles
    ui::Label* Label_Total_Destino;
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_exclui;
    ui::SpeedButton* B_Imprime;  // "Im&prime"

    virtual void FormCreate(QObject* Sender);
    virtual void FormDestroy(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormClose(QObject* Sender, ui::CloseAction& Action);
    void B_OKClick(QObject* Sender) override;
    void B_CancelaClick(QObject* Sender) override;
    virtual void b_exclui_origemClick(QObject* Sender);
    virtual void b_adicionaClick(QObject* Sender);
    virtual void b_modificaClick(QObject* Sender);
    virtual void b_excluiClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void Q_Titulo_DestinoAfterInsert(db::DataSet& DataSet);
    virtual void Q_Titulo_DestinoBeforePost(db::DataSet& DataSet);

    // Sum of VALOR_BRUTO of the session's work table (the origin total), shown under the origins.
    double Total_Origem();
    // Sum of VALOR over the destination titles, shown under them.
    double Total_Titulo();
    void Cancelar_Operacao();
    bool UnidadeAberta() const { return unidade_.Aberta(); }

private:
    void abreUnidade();
    void fechaUnidade(bool Grava);
    void gravaConversao();
    UnidadeRecebimento unidade_{"recebimento_titulo_conversao"};
    TF_Recebimento_Titulo_Conversao_Detalhe* detalhe_ = nullptr;
};

class TF_Recebimento_Titulo_Conversao_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Conversao_Detalhe(QWidget* Owner = nullptr);

    int plano_contas_unificado = 0;

    ui::DBEdit* DBEdit_Local;
    ui::DBEdit* DBEdit_Empresa;
    ui::DBEdit* DBEdit_Numero;
    ui::DBEdit* DBEdit_Cliente;
    ui::Label* Label_Cliente;
    ui::DBEdit* DBEdit_Especie;
    ui::DBEdit* DBEdit_Agente;
    ui::DBEdit* DBEdit_Empenho;
    ui::Label* Label_Empenho_Titulo;
    ui::DBEdit* DBEdit_Especie_Cobranca;
    ui::DBEdit* DBEdit_Banco;
    ui::DBEdit* DBEdit_Moeda;
    ui::DBDateEdit* DBDate_Emissao;
    ui::DBDateEdit* DBDate_Vencimento_Original;
    ui::DBDateEdit* DBDate_Vencimento;
    ui::DBEdit* DBEdit_Valor;
    ui::DBEdit* DBEdit_Multa;
    ui::DBEdit* DBEdit_Mora;
    ui::DBEdit* DBEdit_Desconto;
    ui::DBDateEdit* DBDate_Desconto;
    ui::DBEdit* DBEdit_Despesas;
    ui::DBEdit* DBEdit_Titulo_Banco;
    ui::DBMemo* DBMemo_Observacao;
    ui::DBText* DBText_Chave;

    void FormShow(QObject* Sender) override;
    void Grava() override;
    void VencimentoOriginalSaida();
    // Deletes the current destination title after the question, inside the conversion's unit.
    void ExcluiDestino(db::Query& Destinos);
};

extern ui::FormRef<TF_Recebimento_Titulo_Conversao> F_Recebimento_Titulo_Conversao;
extern ui::FormRef<TF_Recebimento_Titulo_Conversao_Detalhe> F_Recebimento_Titulo_Conversao_Detalhe;

} // namespace orbek
