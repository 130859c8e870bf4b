// The goods-return wizard's hand-offs to the system's screens, each created for one step, shown
// modally in its return mode and released afterwards (also after an error).
#include "forms/u_pesquisa_global2.h"
#include "invoicing/returns/u_devolucao_digitacao_pedido.h"
#include "invoicing/returns/u_devolucao_exportacao_produtos_manual.h"
#include "invoicing/returns/u_devolucao_mercadoria_assistente.h"
#include "invoicing/returns/u_exportacao_produtos_expedidos.h"
#include "invoicing/returns/u_motivo_devolucao.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/text.h"
#include "receivables/u_instrucao_titulo.h"
#include "receivables/u_recebimento_titulo.h"
#include "receivables/u_titulo_receber_novo.h"

#include <QDate>

namespace orbek {

namespace {
// Frees a form made for one step and gives its global variable back.
template <class T>
struct UmPasso {
    // The global is swapped in the constructor and restored in the destructor, so steps that nest
    // on the same form type unwind in reverse order.
    ui::FormRef<T>& global;
    T* tela;
    // A QPointer turns null by itself if the earlier form is deleted during the step, so no
    // dangling pointer is put back.
    QPointer<T> anterior;
    UmPasso(ui::FormRef<T>& Global, T* Tela) : global(Global), tela(Tela), anterior(Global) { global = tela; }
    ~UmPasso() {
        if (tela) tela->Free();
        global = anterior;
    }
    // A copy would free the same form twice.
    UmPasso(const UmPasso&) = delete;
    UmPasso& operator=(const UmPasso&) = delete;
};
}  // namespace

// Runs the caller's title query on the returned order in place of the form's own and locks the
// filters that could change what it lists.
void DialogosDevolucao::Instrucao(const PedidoInstrucaoDevolucao& P) {
    auto* f = ui::create<TF_Instrucao_Titulo>(nullptr);
    UmPasso<TF_Instrucao_Titulo> passo(F_Instrucao_Titulo, f);
    f->devolucao = true;
    // Declared after passo, so it is destroyed first: the flag is reset while the form still
    // exists.
    AoFimDoPasso modo{[f] { f->devolucao = false; }};
    f->Q_Titulo.Close();
    // The text goes in before the parameter, because SEQUENCIAL_PEDIDO belongs to the new
    // statement.
    f->Q_Titulo.SQL().setText(P.SqlTitulos);
    f->Q_Titulo.ParamByName("SEQUENCIAL_PEDIDO").setAsFloat(P.SequencialPedido);
    f->Q_Titulo.Open();
    f->ComboBox1->setEnabled(false);
    f->ComboBox2->setEnabled(false);
    f->B_Pesquisa->setEnabled(false);
    // In a partial return the selection controls are locked too; the full return leaves them to
    // the user.
    if (!P.Integral) {
        f->CheckBox1->setEnabled(false);
        f->DBLookupComboBox1->setEnabled(false);
        f->b_seleciona->setEnabled(false);
    }
    if (P.CodigoInstrucao != 0) {
        f->Edit_Instrucao->setText(ui::u(db::generalNumber(P.CodigoInstrucao, 15)));
        f->Lb_Instrucao->setText(ui::u(P.DescricaoInstrucao));
    }
    f->ShowModal();
}

// Fills the settlement form for one customer as a user would, then locks those fields so that the
// dialog stays on that customer.
void DialogosDevolucao::BaixaTitulo(double CodigoCliente, bool Integral) {
    auto* f = ui::create<TF_Recebimento_Titulo>(nullptr);
    UmPasso<TF_Recebimento_Titulo> passo(F_Recebimento_Titulo, f);
    f->devolucao = true;
    f->devolucao_integral = Integral;
    AoFimDoPasso modo{[f] { f->devolucao = false; }};
    f->Q_Local.Close();
    // Q_Local runs the same statement as Q_Empresa, replaced while the query is closed.
    f->Q_Local.SQL().setText(f->Q_Empresa.SQL().Text());
    f->Q_Local.Open();
    f->DBLookupComboBox1->setItemIndex(0);
    f->DBLookupComboBox3->setItemIndex(0);
    f->DataBase->setDate(QDate::currentDate());
    f->ComboBox1->setItemIndex(2);
    // The change handler is run explicitly once the index (2, the third entry) is set, and before
    // the customer goes in.
    f->ComboBox1Change(f->ComboBox1);
    f->Edit2->setText(ui::u(db::generalNumber(CodigoCliente, 15)));
    const db::Value razao = ValorConsulta(
        "select razao_social from orbek_fin.cliente where codigo_cliente = :codigo::double precision",
        {{"codigo", db::Value(CodigoCliente)}});
    // A null or empty name leaves the label blank rather than stopping the step.
    f->Label2->setText(razao.isNullOrEmpty() ? QString() : ui::u(razao.toString()));
    for (QWidget* w : std::initializer_list<QWidget*>{f->DBLookupComboBox1, f->DBLookupComboBox3, f->DataBase,
                                                      f->ComboBox1, f->Edit2, f->Edit_Mes, f->b_cliente})
        w->setEnabled(false);
    f->ShowModal();
}

// Has no ShowModal of its own: the entry runs inside the click on B_Novo, and the form is freed
// when that click returns.
void DialogosDevolucao::TituloReceber() {
    auto* f = ui::create<TF_Titulo_Receber_Novo>(nullptr);
    UmPasso<TF_Titulo_Receber_Novo> passo(F_Titulo_Receber_Novo, f);
    f->Q_Empresa.Close();
    f->Q_Empresa.Open();
    db::Query& t = f->Q_Titulo_Receber;
    t.Close();
    // Without any company row the parameter gets 0 instead of reading a field of an empty query.
    t.ParamByName("EMPRESA").setAsFloat(f->Q_Empresa.IsEmpty() ? 0 : f->Q_Empresa.FieldByName("CODIGO_EMPRESA").asFloat());
    t.ParamByName("CHAVE").setAsFloat(0);
    t.ParamByName("ABERTO").setAsString("S");
    t.ParamByName("LIQUIDADO").setAsString("S");
    t.ParamByName("VENCIDO").setAsString("S");
    t.Open();
    f->B_Novo->Click();
}

// Hands the return's company, payee and amount to the payables form, then reads the new key from
// the row its query stands on.
double DialogosDevolucao::TituloPagar(double Empresa, double Favorecido, double Valor) {
    auto* pagar = ui::create<TF_Titulo_Pagar>(nullptr);
    ListaTituloPagarComando libera{pagar};
    AbreTitulosComando(*pagar, db::Value(0.0), false);
    // These four are set before NovoRegistro, the call that makes the entry.
    pagar->utiliza_devolucao = 1;
    pagar->v_EmpresaDevolucao = Empresa;
    pagar->v_ClienteDevolucao = Favorecido;
    pagar->v_ValorDevolucao = Valor;
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    // The detail form is taken from its global, not created here, hence the test for null.
    if (!d) throw Refusal("A ficha do título a pagar não está disponível.");
    d->AtivaOuDesativa = true;
    d->b_parcela->setEnabled(false);
    d->NovoRegistro(pagar->Q_TituloPagar);
    db::Query& t = pagar->Q_TituloPagar;
    // A closed query, an empty one and a null key all answer 0.
    if (!t.Active() || t.IsEmpty()) return 0;
    const db::Field& f = t.FieldByName("SEQUENCIAL_TITULO_PAGAR");
    return f.isNull() ? 0 : f.asFloat();
}

// The form is built on the caller's Registro, so the order's data outlives the form, which is
// freed on return.
void DialogosDevolucao::NovoPedido(PedidoRefaturamento& Registro) {
    auto* f = ui::create<TF_DevolucaoDigitacaoPedido>(nullptr, Registro);
    UmPasso<TF_DevolucaoDigitacaoPedido> passo(F_DevolucaoDigitacaoPedido, f);
    f->NovoRegistro(Registro.Q_Pedido);
}

// Drives the transfer screen without showing it. Each exit handler is called after its value is
// set, origin first, because the destination's check compares with the origin and the product
// handlers need both orders resolved.
void DialogosDevolucao::TransfereTodas(double Origem, double Destino) {
    auto* f = ui::create<TF_ExportacaoProdutosExpedidos>(nullptr);
    UmPasso<TF_ExportacaoProdutosExpedidos> passo(F_ExportacaoProdutosExpedidos, f);
    f->executandoDevolucao = true;
    f->nedtPedOrigem->setValue(Origem);
    f->nedtPedOrigemExit(f->nedtPedOrigem);
    f->nedtPedDestino->setValue(Destino);
    f->nedtPedDestinoExit(f->nedtPedDestino);
    // Product 0 on the origin loads all its boxes.
    f->Edt_ItemOrigem->setValue(0);
    f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
    f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
    // Opening the origin list enabled this button; its handler asks the question and does the
    // transfer.
    f->btnOrigemDestinoTodos->Click();
}

// Sets only the two numbers: the screen's FormShow looks the orders up and locks their fields.
void DialogosDevolucao::Transferencia(double Origem, double Destino) {
    auto* f = ui::create<TF_ExportacaoProdutosExpedidos>(nullptr);
    UmPasso<TF_ExportacaoProdutosExpedidos> passo(F_ExportacaoProdutosExpedidos, f);
    f->executandoDevolucao = true;
    f->nedtPedOrigem->setValue(Origem);
    f->nedtPedDestino->setValue(Destino);
    f->ShowModal();
}

void DialogosDevolucao::TransferenciaManual() {
    auto* f = ui::create<TF_DevolucaoExportacaoProdutosManual>(nullptr);
    UmPasso<TF_DevolucaoExportacaoProdutosManual> passo(F_DevolucaoExportacaoProdutosManual, f);
    f->ShowModal();
}

void DialogosDevolucao::RegistroMotivos() {
    auto* f = ui::create<TF_MotivoDevolucao>(nullptr);
    UmPasso<TF_MotivoDevolucao> passo(F_MotivoDevolucao, f);
    f->ShowModal();
}

db::Value DialogosDevolucao::Pesquisa(const std::string& Sql, const ParametrosPesquisa& Parametros) {
    // Created on first use and kept in its global for later searches, unlike the forms of the
    // single steps.
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    return F_PesquisaGlobal2->Open(Sql, 1, 1, 1, pgWordSearch, Parametros);
}

}  // namespace orbek
