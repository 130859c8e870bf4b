#include "payables/u_nota_entrada.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "payables/nota_entrada_sql.h"
#include "payables/u_nota_entrada_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

QPointer<TF_NotaEntrada> F_NotaEntrada;

namespace {
inline constexpr const char* kMsgNotaListaCadastrada = "Nota de Entrada já Cadastrada!!";
inline constexpr const char* kMsgCategoriaInativa = "Categoria de Entrada informada não está ativa! ";
inline constexpr const char* kMsgFornecedorInativo =
    "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
inline constexpr const char* kMsgTransportadoraInativa =
    "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ";

} // namespace

TF_NotaEntrada::TF_NotaEntrada(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_NotaEntrada"));
    setCaption(ui::u("Notas Fiscais de Entrada"));
    QVBoxLayout* v = formLayout();
    auto* barra = new QHBoxLayout;
    RadioButton1 = new QRadioButton(ui::u("Serviço"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(ui::u("Automática"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton1->setChecked(true);
    B_Novo = new ui::SpeedButton(this, QStringLiteral("B_Novo"), ui::u("&Novo"));
    B_Altera = new ui::SpeedButton(this, QStringLiteral("B_Altera"), ui::u("&Altera"));
    B_Exclui = new ui::SpeedButton(this, QStringLiteral("B_Exclui"), ui::u("&Exclui"));
    B_Novo->OnClick = ui::handler(this, &TF_NotaEntrada::B_NovoClick);
    B_Altera->OnClick = ui::handler(this, &TF_NotaEntrada::B_AlteraClick);
    B_Exclui->OnClick = ui::handler(this, &TF_NotaEntrada::B_ExcluiClick);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, B_Novo, B_Altera, B_Exclui})
        barra->addWidget(w);
    barra->addStretch();
    v->addLayout(barra);

    MainTable.setName("MainTable");
    MainTable.SQL().setText(SqlNotaEntrada(false));
    PreparaAtualizacaoNota(atualizaNota_);
    MainTable.setUpdateObject(&atualizaNota_);
    MainTable.setCachedUpdates(true);
    MainTable.OnNewRecord = [this](db::DataSet& ds) { novaNota(ds); };
    MainTable.BeforePost = [this](db::DataSet& ds) { antesGravarNota(ds); };
    DS_MainTable.setDataSet(&MainTable);

    Q_Empresa.setName("Q_Empresa");
    Q_Empresa.SQL().setText("select /*PRG# 3337*/ razao_social from orbek_fis.empresa"
                            " where codigo_empresa = :empresa::double precision");
    Q_Parametros.setName("Q_Parametros");
    Q_Parametros.SQL().setText("select /*PRG# 3337*/ p.* from orbek_pec.parametros p"
                               " where p.codigo_empresa = :empresa::double precision");
    Q_ContaContabil.setName("Q_ContaContabil");
    Q_ContaContabil.SQL().setText(
        "select /*PRG# 3337*/ c.codigo_conta_contabil, nvl(c.possui_centro_custo, 0) as possui_centro_custo,"
        "       (select count(*) from orbek_fis.conta_contabil_objeto_custo o"
        "         where o.codigo_conta_contabil = c.codigo_conta_contabil) as possui_objeto_custo,"
        "       (select min(o.codigo_objeto_custo) from orbek_fis.conta_contabil_objeto_custo o"
        "         where o.codigo_conta_contabil = c.codigo_conta_contabil) as codigo_objeto_custo,"
        "       (select min(oc.descricao) from orbek_fis.conta_contabil_objeto_custo o"
        "          join orbek_ger.objeto_custo oc on oc.codigo_objeto_custo = o.codigo_objeto_custo"
        "         where o.codigo_conta_contabil = c.codigo_conta_contabil) as descricao"
        "  from orbek_fis.conta_contabil c"
        " where c.conta = :codigo_empenho::double precision and c.codigo_empresa = :codigo_empresa::double precision");
    CALCULO_FATURAMENTO = LeConfiguracao("CALCULO_FATURAMENTO").toString();
    plano_contas_unificado = LeConfiguracao("PLANO_CONTAS_UNIFICADO").isNullOrEmpty()
                                 ? 0
                                 : static_cast<int>(LeConfiguracao("PLANO_CONTAS_UNIFICADO").toDouble());
}

TF_NotaEntrada::~TF_NotaEntrada() {
    if (F_NotaEntrada == this) F_NotaEntrada = nullptr;
}

void TF_NotaEntrada::Abre(double Empresa) {
    codigo_empresa = Empresa;
    for (db::Query* q : {&Q_Empresa, &Q_Parametros}) {
        q->Close();
        q->ParamByName("empresa").setAsFloat(Empresa);
        q->Open();
    }
    MainTable.Close();
    MainTable.ParamByName("CODIGO_EMPRESA").setAsFloat(Empresa);
    MainTable.Open();
}

double TF_NotaEntrada::ProximoNumeroNF() {
    const ParametrosVendaNota v = LeParametrosVendaNota(codigo_empresa);
    db::Query q;
    db::Database& banco = *q.database();
    if (v.UtilizaNfe == 1 && v.TipoAmbiente == 1) return 0;  // the electronic counter is drawn at saving
    if (CALCULO_FATURAMENTO != "METODO_C" && v.ControlaNumeracaoNota == 1) {
        const bool devolucao = tipo_nota == "DEM";
        return ProximoNumeroSerie(codigo_empresa, devolucao ? v.EspecieDevMateriaPrima : v.EspecieMateriaPrima,
                                  devolucao ? v.SerieDevMateriaPrima : v.SerieMateriaPrima);
    }
    return ProximoNumeroParametrosNota(codigo_empresa, banco);
}

NumeradorNota TF_NotaEntrada::NumeradorGravacao() {
    const double empresa = codigo_empresa;
    const ParametrosVendaNota v = LeParametrosVendaNota(empresa);
    if (v.UtilizaNfe == 1 && v.TipoAmbiente == 1)
        return [empresa](db::Database& b) { return NumeroEletronicoNota(empresa, b); };
    if (CALCULO_FATURAMENTO != "METODO_C" && v.ControlaNumeracaoNota == 1) {
        // The note's own species and series (the raw-material ones unless the user changed them).
        db::Query* nota = &MainTable;
        return [empresa, nota](db::Database& b) {
            return NumeroNotaNaGravacao(empresa, nota->FieldByName("ESPECIE").asString(),
                                        nota->FieldByName("SERIE").asString(), b);
        };
    }
    return [empresa](db::Database& b) { return ProximoNumeroParametrosNota(empresa, b); };
}

void TF_NotaEntrada::verifica_conta_contabil(double codigo_empenho) {
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName("codigo_empenho").setAsFloat(codigo_empenho);
    Q_ContaContabil.ParamByName("codigo_empresa").setAsFloat(codigo_empresa);
    Q_ContaContabil.Open();
    TF_NotaEntradaDetalhe* d = F_NotaEntradaDetalhe;
    const double centro = Q_ContaContabil["POSSUI_CENTRO_CUSTO"].asFloat();
    const double objetos = Q_ContaContabil["POSSUI_OBJETO_CUSTO"].asFloat();
    const bool editando = MainTable.State() == db::DataSetState::Edit || MainTable.State() == db::DataSetState::Insert;
    if (centro == 1 && objetos == 1) {
        if (editando) {
            MainTable["CODIGO_OBJETO_CUSTO"].setValue(Q_ContaContabil["CODIGO_OBJETO_CUSTO"].value());
            MainTable["DESCRICAO_OBJETO_CUSTO"].setValue(Q_ContaContabil["DESCRICAO"].value());
        }
        if (d) d->HabilitaObjetoCusto(false);
    } else if (centro != 0) {
        if (d) d->HabilitaObjetoCusto(true);
    } else {
        if (editando) {
            MainTable["CODIGO_OBJETO_CUSTO"].setValue(db::Value());
            MainTable["DESCRICAO_OBJETO_CUSTO"].setValue(db::Value());
        }
        if (d) d->HabilitaObjetoCusto(false);
    }
}

void TF_NotaEntrada::novaNota(db::DataSet& ds) {
    const ParametrosVendaNota v = LeParametrosVendaNota(codigo_empresa);
    ds["SEQUENCIAL_NOTA_ENTRADA"].setAsFloat(ProximaSequencia("orbek_mat.SQ_NOTA_ENTRADA"));
    ds["CODIGO_EMPRESA"].setAsFloat(codigo_empresa);
    ds["ESPECIE"].setAsString(v.EspecieMateriaPrima);
    ds["SERIE"].setAsString(v.SerieMateriaPrima);
    ds["ORIGEM"].setAsString("F");
    const db::DateTime hoje = db::DateTime::now().date();
    ds["DATA_EMISSAO"].setValue(db::Value(hoje));
    ds["DATA_ENTRADA"].setValue(db::Value(hoje));
    for (const char* c : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_TOTAL",
                          "PESO_BRUTO", "PESO_LIQUIDO"})
        ds[c].setAsFloat(0);
    ds["CODIGO_INDICE"].setAsFloat(1);
    ds["TIPO_FRETE"].setAsString("C");
    ds["ACERTO_PESSOA_JURIDICA"].setAsFloat(0);
    ds["COMPLEMENTO"].setAsString("0");
    ds["IMPRESSAO_BASE_ICMS"].setAsString("0");
}

void TF_NotaEntrada::antesGravarNota(db::DataSet& ds) {
    TF_NotaEntradaDetalhe* d = F_NotaEntradaDetalhe;
    if (d) {
        if (d->CB_Devolucao->Checked())
            ds["TIPO"].setAsString("D");
        else if (d->CB_Condenacao->Checked())
            ds["TIPO"].setAsString("C");
        else
            ds["TIPO"].setValue(db::Value());
    }
    if (ds.State() == db::DataSetState::Insert && CALCULO_FATURAMENTO == "METODO_C") {
        db::Query q;
        q.SQL().setText("select /*PRG# 3337*/ count(*) as qtde from orbek_mat.nota_entrada"
                        " where codigo_empresa = :empresa::double precision and nota_entrada = :nota::double precision"
                        "   and especie = :especie::varchar and serie = :serie::varchar and origem = 'F'");
        q.ParamByName("empresa").setValue(ds["CODIGO_EMPRESA"].value());
        q.ParamByName("nota").setValue(ds["NOTA_ENTRADA"].value());
        q.ParamByName("especie").setValue(ds["ESPECIE"].value());
        q.ParamByName("serie").setValue(ds["SERIE"].value());
        q.Open();
        if (q["QTDE"].asFloat() > 0) {
            ui::warning(ui::u(kMsgNotaListaCadastrada));
            orbek::Abort();
        }
    }
    if ((CALCULO_FATURAMENTO == "METODO_C" || CALCULO_FATURAMENTO == "METODO_F") && ds["ID_PROPRIEDADE_RURAL"].asFloat() != 0) {
        const std::string uf = BuscaUFEntidade(ds["ID_ENTIDADE"].asFloat(), ds["ID_PROPRIEDADE_RURAL"].asFloat());
        if (!uf.empty()) ds["UF"].setAsString(uf);
    }
    const double categoria = ds["SEQUENCIAL_CATEGORIA_ENTRADA"].asFloat();
    if (categoria != 0 && BuscaCampo("orbek_mat.categoria_nota_entrada", "ativa", "sequencial_categoria_entrada", "",
                                     db::Value(categoria))
                                  .toString() == "0") {
        ui::warning(ui::u(kMsgCategoriaInativa));
        orbek::Abort();
    }
    if (ds["SITUACAO"].isNull()) ds["SITUACAO"].setAsString("A");
    if (ds["ID_ENTIDADE"].asFloat() != 0 && EntidadeAtiva(ds["ID_ENTIDADE"].asFloat()) != 1) {
        ui::error(ui::u(kMsgFornecedorInativo));
        orbek::Abort();
    }
    if (ds["SEQUENCIAL_TRANSPORTADORA"].asFloat() != 0) {
        const db::Value entidade = BuscaCampo("orbek_ven.transportadora", "id_entidade", "sequencial_transportadora", "",
                                              ds["SEQUENCIAL_TRANSPORTADORA"].value());
        if (!entidade.isNullOrEmpty() && EntidadeAtiva(entidade.toDouble()) != 1) {
            ui::error(ui::u(kMsgTransportadoraInativa));
            orbek::Abort();
        }
    }
}

void TF_NotaEntrada::B_NovoClick(QObject*) {
    TF_NotaEntradaDetalhe* d = ui::create<TF_NotaEntradaDetalhe>(this);
    F_NotaEntradaDetalhe = d;
    d->NovoRegistro(MainTable);
    d->Free();
}

void TF_NotaEntrada::B_AlteraClick(QObject*) {
    if (MainTable.IsEmpty()) return;
    TF_NotaEntradaDetalhe* d = ui::create<TF_NotaEntradaDetalhe>(this);
    F_NotaEntradaDetalhe = d;
    d->AlteraRegistro(MainTable);
    d->Free();
}

void TF_NotaEntrada::B_ExcluiClick(QObject*) {
    if (MainTable.IsEmpty()) return;
    TF_NotaEntradaDetalhe* d = ui::create<TF_NotaEntradaDetalhe>(this);
    F_NotaEntradaDetalhe = d;
    d->ExcluiRegistro(MainTable, true, ui::mrYes);
    d->Free();
}

} // namespace orbek
