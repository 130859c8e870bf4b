#pragma once
// TF_Notify: the notification composer. The user picks the sender, the recipients and their
// addresses, the subject and message (typed or from the process's canned texts, with placeholders)
// and the files, and generates one queued notification per selected recipient. Screens may also
// hand ready notifications to the queue with notificar() without showing the form.
//
// Use: create it, call gerenciarNotificacoes, add attachments, ShowModal, Free.
#include "forms/c_single_form5.h"
#include "frame/u_notify_fila.h"

#include <memory>
#include <string>

class QFileDialog;
class QTreeWidget;
class QTreeWidgetItem;

namespace orbek {

namespace db {
class Database;
class DataSource;
class MemTable;
class Query;
}  // namespace db

namespace ui {
class DBGrid;
}

class TF_Notify : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Notify(QWidget* Owner = nullptr);
    ~TF_Notify() override;

    // --- components ---
    ui::SpeedButton* btnEnviar;
    ui::Label* lblRemetente;
    ui::ComboBox* cmbRemetente;
    ui::Label* lblAssunto;
    ui::Edit* edtAssunto;
    ui::SpeedButton* btnLocalizarAssunto;
    ui::Label* lblMensagem;
    ui::Memo* meMensagens;
    ui::GroupBox* gbDestinatarios;
    ui::DBGrid* grdDestinatarios;
    ui::SpeedButton* btnEmailDestinatario;
    ui::Button* b_SelecionarTodos;
    ui::Button* b_DesmarcarTodos;
    ui::Button* b_InverterSelecao;
    ui::Panel* pnlAnexo;
    ui::Label* lblAnexo;
    ui::Button* btnAnexarArquivo;
    ui::Button* btnRemoverAnexo;
    QTreeWidget* lvAnexos;  // columns "Arquivo" and "Tamanho"
    QFileDialog* opdCaminhoDocumento;
    // Recipient rows, in memory only: SELECIONADO, ID_ENTIDADE, CODIGO_CLIENTE, RAZAO_SOCIAL, EMAIL.
    db::MemTable* qryDestinatario;
    db::DataSource* dsDestinatario;
    // Sender choices: the process's default sender, then the current employee's addresses.
    db::Query* qryRemetente;

    // --- state ---
    double idProcesso = 0;
    std::string vTabela;
    double codigoEmpresa = 0;
    ListaDeEntidades ListaEntidades;   // the caller's entities
    ListaDeAnexos listaAnexos;         // the form's attachments
    ListaDeNotificacoes listaNotificacoes;  // during a send only
    std::shared_ptr<TNotificacoes> notificacoes;

    // Prepares the form before it is shown: process, table, recipients, sender, company, and
    // whether the attachment panel shows.
    void gerenciarNotificacoes(double idTipoProcesso, const std::string& tabela, const ListaDeEntidades& ListaEntidade,
                               double vCodigoEmpresa, bool vExibiListaAnexos);
    // Adds a copy of the attachment for the entity (0: every recipient); refuses, with a warning,
    // a file name already listed (case ignored).
    bool adicionarAnexo(const TAnexo& anexo, double idEntidade);
    static std::string getTamanhoArquivoFormatado(const std::string& Caminho);
    // Writes the notifications into the queue; every failure is shown in the error dialog. True
    // when every notification was queued with its files. Conexao as for EscreveFila (a run holding
    // its own connection or transaction).
    static bool notificar(const ListaDeNotificacoes& pListaNotificacoes, db::Database* Conexao = nullptr);

    // What the lookups do with the row chosen: the canned text's subject and message, and an
    // address added to the current recipient.
    void aplicaAutoTexto(double idAutoTexto);
    void adicionaEmailDestinatario(const std::string& email);
    // Attaches the file at the path for every recipient (what the file dialog does once a file
    // is chosen); false when it does not exist or is already attached.
    bool anexarArquivo(const std::string& caminho);

    // --- handlers ---
    void FormShow(QObject* Sender) override;
    virtual void btnEnviarClick(QObject* Sender);
    virtual void btnLocalizarAssuntoClick(QObject* Sender);
    virtual void btnEmailDestinatarioClick(QObject* Sender);
    virtual void b_SelecionarTodosClick(QObject* Sender);
    virtual void b_DesmarcarTodosClick(QObject* Sender);
    virtual void b_InverterSelecaoClick(QObject* Sender);
    virtual void btnAnexarArquivoClick(QObject* Sender);
    virtual void btnRemoverAnexoClick(QObject* Sender);
    virtual void lvAnexosDblClick(QTreeWidgetItem* item);

private:
    void alimentarGridDestinatario(const ListaDeEntidades& ListaEntidade);
    void alimentarListaNotificacoes();
    void mostraAnexo(const TAnexo& anexo);
    // Sets SELECIONADO of every row by the rule (old value -> new value).
    void marcaSelecao(int (*regra)(int));
    bool preenchendo_ = false;  // rows are added only by the form itself
};

}  // namespace orbek
