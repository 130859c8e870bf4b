// The cargo module's members: counts by kind as the contract tables state them, wire order, the
// flags of booking and other contracts, like-named types apart, and whole contracts read back.
#include <gtest/gtest.h>

#include <map>

#include "soap/modules.h"
#include "tests/support/soap_xml.h"

using namespace orbek::net::soap;
using orbek::soap::moduloCargas;

namespace {

const std::string kDcG = "http://schemas.datacontract.org/2004/07/";
const std::string kArraysG = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

// A new contract of the named type with no member set. The name is the registered one, number
// included ("Pedido7"). An unknown name throws, and gtest reports that as a failed test, where
// using the null descriptor would crash the run.
std::unique_ptr<Contract> carga(const char* nome) {
    const TypeDesc* t = moduloCargas().type(nome);
    if (!t) throw std::logic_error(nome);
    return std::make_unique<Contract>(*t);
}

// The contract written, its schema-instance declaration on the root left out.
std::string xmlG(const Contract& c) {
    std::string xml = orbek::test::xmlDoContrato(c);
    // The leading space belongs to the search text: erasing it with the declaration leaves
    // "<Booking xmlns=..." and no double space. Nil members keep their xsi: prefix, now
    // undeclared, so this text is for comparing only and releIgual reads the full one.
    const std::string xsi = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
    if (const auto i = xml.find(xsi); i != std::string::npos) xml.erase(i, xsi.size());
    return xml;
}

// Written, read back into a new contract and written again: the same text.
void releIgual(const Contract& c) {
    // Two texts are compared rather than two objects, so a value the reader loses or changes shows
    // up as a difference. The type comes from the contract itself, not from the root's name.
    // ASSERT_TRUE leaves just this helper; a caller's loop goes on to its next type.
    const std::string xml = orbek::test::xmlDoContrato(c);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    auto lido = readContract(doc.document_element(), c.type(), {});
    EXPECT_EQ(orbek::test::xmlDoContrato(*lido), xml) << c.type().name;
}

// True when at least one member is a nested contract, a decimal, a date-time or an array of
// contracts. Arrays of texts, integers, enumerations or any-type values do not count. The array
// descriptor is read after the kind is known to be Array.
bool dono(const TypeDesc& t) {
    for (const MemberDesc& m : t.members)
        if (m.type.kind == Kind::Contract || m.type.kind == Kind::Decimal || m.type.kind == Kind::DateTime ||
            (m.type.kind == Kind::Array && m.type.array->item.kind == Kind::Contract))
            return true;
    return false;
}

// Counts single members of the same three kinds dono looks for. Arrays are left out, since
// arraysDeContratos counts those of contracts. Each comparison adds 1 or 0.
int objetos(const TypeDesc& t) {
    int n = 0;
    for (const MemberDesc& m : t.members)
        n += m.type.kind == Kind::Contract || m.type.kind == Kind::Decimal || m.type.kind == Kind::DateTime;
    return n;
}

// The && stops before m.type.array is touched on a member of another kind, so the order of the two
// tests matters.
int arraysDeContratos(const TypeDesc& t) {
    int n = 0;
    for (const MemberDesc& m : t.members) n += m.type.kind == Kind::Array && m.type.array->item.kind == Kind::Contract;
    return n;
}

}  // namespace

TEST(SoapCargasMembros, MembersByKindAsTheTablesCountThem) {
    std::map<std::string, int> tipos;
    int membros = 0, textosSoNil = 0, datasSemMarca = 0, donos = 0, ordinais = 0;
    std::map<int, int> itensPorPasso;
    for (const Registration& r : moduloCargas().registrations()) {
        // Element classes are registered beside their holders and resolve to the same descriptors.
        // Counting both would double the members, so only the Class registrations go through.
        if (r.what != Registration::Class) continue;
        const TypeDesc& t = *moduloCargas().type(r.name);
        donos += dono(t);
        bool ordem = true;
        for (std::size_t i = 0; i < t.members.size(); ++i) {
            const MemberDesc& m = t.members[i];
            ++membros;
            // Neighbours must rise strictly by byte, where capitals come before small letters:
            // "Remetente" precedes "protocoloIntegracaoCarga" because R is 0x52 and p is 0x70. One
            // pair out of order, or a repeated name, takes the contract out of ordinais.
            if (i > 0 && !(t.members[i - 1].name < m.name)) ordem = false;
            std::string k;
            switch (m.type.kind) {
                // The flags must equal FlagNillable exactly; a text that carries a further flag as
                // well is not counted.
                case Kind::Text: k = "string"; textosSoNil += m.flags == FlagNillable; break;
                case Kind::Contract: k = "contract"; break;
                case Kind::Int32: k = "Integer"; break;
                case Kind::Decimal: k = "decimal"; break;
                case Kind::Bool: k = "Boolean"; break;
                case Kind::Enumeration: k = "enumeration"; break;
                // Here the test is for no flag at all, so a nillable date-time stays out of
                // datasSemMarca.
                case Kind::DateTime: k = "date-time"; datasSemMarca += m.flags == 0; break;
                case Kind::Double: k = "Double"; break;
                case Kind::Int64: k = "Int64"; break;
                case Kind::Any: k = "Variant"; break;
                case Kind::Array: {
                    const Kind item = m.type.array->item.kind;
                    // The last branch takes whatever item kind is left, so "[enumeration]" also
                    // catches a kind not named before it.
                    k = item == Kind::Contract ? "[contract]" : item == Kind::Text ? "[string]" : item == Kind::Int32 ? "[Integer]"
                        : item == Kind::Any ? "[Variant]" : "[enumeration]";
                    // The entry for the step is created even when 0 is added. A step whose array
                    // members all lacked item names would therefore stand in the map with 0 and
                    // fail the comparison below.
                    itensPorPasso[r.step] += !m.itemName.empty();
                    break;
                }
                // The expected map has no "other", so a member of a kind not listed above fails
                // the test instead of passing unseen.
                default: k = "other";
            }
            ++tipos[k];
        }
        ordinais += ordem;
    }
    // The fifteen counts below add up to this total. A member that changes kind moves two of them
    // and leaves the total alone; a member added or dropped moves both the total and its kind.
    EXPECT_EQ(membros, 2203);
    EXPECT_EQ(tipos, (std::map<std::string, int>{{"string", 1008}, {"contract", 284}, {"Integer", 229}, {"decimal", 209},
                                                 {"Boolean", 184}, {"enumeration", 118}, {"[contract]", 102},
                                                 {"[string]", 9}, {"[Integer]", 4}, {"[Variant]", 1},
                                                 {"[enumeration]", 1}, {"date-time", 41}, {"Double", 6}, {"Int64", 5},
                                                 {"Variant", 2}}));
    EXPECT_EQ(textosSoNil, 22);
    // 17 of the 41 date-times carry no flag, which leaves 24 with at least one.
    EXPECT_EQ(datasSemMarca, 17);
    // The steps sum to 117 (16 + 22 + 9 + 30 + 33 + 7), the same as the array members above (102 +
    // 9 + 4 + 1 + 1), so each array member has an item name.
    EXPECT_EQ(itensPorPasso, (std::map<int, int>{{2, 16}, {3, 22}, {4, 9}, {5, 30}, {6, 33}, {7, 7}}));
    EXPECT_EQ(moduloCargas().summary().arrayItemNames, 117);
    EXPECT_EQ(donos, 147);
    // The eight booking contracts keep the service's own order; so does CargaCancelamento4, whose
    // list ends "UsuarioERP", "UsuarioDazuduvivedod" (kept as listed: the list is the wire order).
    EXPECT_EQ(ordinais, 234 - 8 - 1);
    // 648 type registrations and 117 item names make the 765; beside them the interface and its 101
    // operations.
    EXPECT_EQ(moduloCargas().registrations().size(), 648u + 1u + 101u);
    // The 648 are 234 classes, 234 element classes, 89 arrays and 91 enumerations.
    EXPECT_EQ(648 + moduloCargas().summary().arrayItemNames, 765);

    const TypeDesc& integracao = *moduloCargas().type("CargaIntegracao2");
    EXPECT_EQ(integracao.members.size(), 269u);
    EXPECT_EQ(arraysDeContratos(integracao), 7);
    EXPECT_EQ(objetos(integracao), 85);
    EXPECT_EQ(objetos(*moduloCargas().type("Pedido7")), 32);
    EXPECT_EQ(arraysDeContratos(*moduloCargas().type("CTe3")), 11);
    EXPECT_EQ(objetos(*moduloCargas().type("CTe3")), 25);
    // Names as spelled; the certificate password is secret.
    for (const auto& [classe, membro] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CargaIntegracao2", "ExecaoCab"}, {"Pedido7", "ExecaoCap"}, {"CTe4", "InticativoRetencaoIss"},
             {"Container2", "DencidadeProduto"}, {"Empresa4", "Inscricao_ST"}, {"Veiculo4", "RNTC"},
             {"GrupoPessoa2", "TiposOperacaoes"}, {"Pessoa2", "ExigirNumeroNumeroReferenciaCliente"},
             {"Equipamento2", "Renavan"}, {"Produto3", "CodigocEAN"}})
        EXPECT_NE(moduloCargas().type(classe)->memberIndex(membro), -1) << classe << "." << membro;
    // memberIndex gives -1 for a name it does not find, and the cast would turn that into a huge
    // index. The name here must be one the type has.
    const TypeDesc& empresa = *moduloCargas().type("Empresa4");
    EXPECT_TRUE(empresa.members[static_cast<std::size_t>(empresa.memberIndex("SenhaCertificado"))].secret);
}

TEST(SoapCargasMembros, FlagsDecideWhatIsWritten) {
    // No member set: one element without children; values set, even 0, false or the first name, written.
    auto integracao = carga("CargaIntegracao2");
    EXPECT_EQ(xmlG(*integracao), "<CargaIntegracao xmlns=\"" + kDcG + "Dominio.ObjetosDeValor.WebService.Carga\"/>");
    // Being set is what counts, not the value: 0 and false are written although they equal the
    // defaults of their C++ types.
    integracao->set("CFOP", Value(std::int32_t{0}));
    integracao->set("PedidoPallet", Value(false));
    integracao->set("TipoPagamento", Value(EnumValue{0}));
    // 3,000,000,000 is above the 32-bit signed limit of 2,147,483,647, so the right text appears
    // only if the value stays 64 bits wide from set to writer.
    integracao->set("ProtocoloCotacao", Value(std::int64_t{3'000'000'000}));
    const std::string x = xmlG(*integracao);
    for (const char* parte : {"<CFOP>0</CFOP>", "<PedidoPallet>false</PedidoPallet>", "<ProtocoloCotacao>3000000000</ProtocoloCotacao>"})
        EXPECT_NE(x.find(parte), std::string::npos) << parte << " " << x;
    // An enumeration value is held as a position and written as a name. Position 0 must give the
    // first name of the list, and the name is taken from the module so that the test does not
    // repeat it.
    EXPECT_NE(x.find("<TipoPagamento>" + moduloCargas().enumeration("TipoPagamento")->values.front() + "</TipoPagamento>"),
              std::string::npos);
    // Nil only where the member is nillable.
    integracao->set("ExecaoCab", Value());
    // An empty Value is a null. For a nillable member it becomes xsi:nil="true"; for this one,
    // which is not nillable, the element is left out altogether.
    integracao->set("IndicativoColetaEntrega", Value());
    const std::string n = xmlG(*integracao);
    EXPECT_NE(n.find("<ExecaoCab xsi:nil=\"true\"/>"), std::string::npos) << n;
    EXPECT_EQ(n.find("IndicativoColetaEntrega"), std::string::npos) << n;

    // A booking: every member always written, in the listed order; numbers 0, contracts nil.
    auto booking = carga("Booking2");
    const std::string b = xmlG(*booking);
    // The whole text is compared, so order, defaults and absence of further members are checked at
    // once. Unset texts come out as empty elements, not as nil. The CargaIntegracao2 above,
    // equally unset, has no children: the member descriptions make the difference, not the caller.
    EXPECT_EQ(b, "<Booking xmlns=\"" + kDcG + "Dominio.ObjetosDeValor.WebService.Carga\"><ProtocolReferenceIntegration/>"
                 "<ClientReference/><Reference/><ModeOfTransport>0</ModeOfTransport><TypeOfTransport>0</TypeOfTransport>"
                 "<Status xsi:nil=\"true\"/><Portage xsi:nil=\"true\"/><Container xsi:nil=\"true\"/></Booking>");
    EXPECT_NE(xmlG(*carga("BookingPortageCargoDetails2")).find("<TotalNumberOfPackages>0</TotalNumberOfPackages>"),
              std::string::npos);

    // Arrays: items named by the item type's XML name, plain ones in the arrays namespace.
    auto pedido = carga("CargaIntegracao2");
    // Position 1 in the enumeration gives a name that starts with "Segunda". The item's type lives
    // in another namespace than the member around it, so the item declares its own xmlns.
    Array dias;
    dias.emplace_back(EnumValue{1});
    // The array is moved in. A Value can own a contract through a unique_ptr, so an Array of them
    // cannot be copied.
    pedido->set("DiasRestricaoEntrega", Value(std::move(dias)));
    Array lacres;
    lacres.emplace_back("L-1");
    pedido->set("Lacres", Value(std::move(lacres)));
    const std::string a = xmlG(*pedido);
    EXPECT_NE(a.find("<DiasRestricaoEntrega><DiaSemana xmlns=\"" + kDcG + "Dominio.ObjetosDeValor.Embarcador.Enumeradores\">Segunda"),
              std::string::npos) << a;
    EXPECT_NE(a.find("<Lacres><string xmlns=\"" + kArraysG + "\">L-1</string></Lacres>"), std::string::npos) << a;

    // Wire order: the protocols after Remetente.
    auto protocolos = carga("Protocolos4");
    // The members are set in an order that is neither the wire order nor its reverse. The
    // positions found below can then come only from the type's member list.
    protocolos->set("protocoloIntegracaoPedido", Value(std::int32_t{2}));
    protocolos->set("Remetente", Value(carga("Pessoa2")));
    protocolos->set("protocoloIntegracaoCarga", Value(std::int32_t{1}));
    const std::string p = xmlG(*protocolos);
    EXPECT_LT(p.find("<Remetente"), p.find("<protocoloIntegracaoCarga>1"));
    EXPECT_LT(p.find("<protocoloIntegracaoCarga>1"), p.find("<protocoloIntegracaoPedido>2"));
}

TEST(SoapCargasMembros, LikeNamedTypesAndWholeContractsReadBack) {
    // Like-named types keep their namespaces.
    for (const auto& [a, b] : std::initializer_list<std::pair<const char*, const char*>>{
             {"NotaFiscal5", "NotaFiscal6"}, {"Observacao3", "Observacao4"}, {"Empresa3", "Empresa4"},
             {"Carga3", "Carga4"}, {"Protocolos3", "Protocolos4"}})
        EXPECT_NE(moduloCargas().type(a)->ns.path, moduloCargas().type(b)->ns.path) << a;
    // One member name can have different kinds in different types: Tara is an integer in
    // Container2 and a decimal in TipoContainer2. A Value made for one does not suit the other.
    EXPECT_EQ(moduloCargas().type("Container2")->members[static_cast<std::size_t>(moduloCargas().type("Container2")->memberIndex("Tara"))].type.kind,
              Kind::Int32);
    EXPECT_EQ(moduloCargas().type("TipoContainer2")->members[static_cast<std::size_t>(moduloCargas().type("TipoContainer2")->memberIndex("Tara"))].type.kind,
              Kind::Decimal);
    const TypeDesc& stage = *moduloCargas().type("Stage2");
    // TipoPercurso differs even more: an enumeration here, a nested contract in Pedido5.
    EXPECT_EQ(stage.members[static_cast<std::size_t>(stage.memberIndex("TipoPercurso"))].type.kind, Kind::Enumeration);
    const TypeDesc& pedido5 = *moduloCargas().type("Pedido5");
    EXPECT_EQ(pedido5.members[static_cast<std::size_t>(pedido5.memberIndex("TipoPercurso"))].type.kind, Kind::Contract);
    const TypeDesc& frete = *moduloCargas().type("FreteRota2");
    // By byte order the small-letter names follow the capitals, which puts "tabelas" last and
    // "rotaSemFrete" before it.
    EXPECT_EQ(frete.members.back().name, "tabelas");
    EXPECT_EQ(frete.members[static_cast<std::size_t>(frete.memberIndex("rotaSemFrete"))].type.kind, Kind::Any);

    // Items named by their type: a Pedido6's documents, a border's other side, a vehicle's trailers.
    auto p6 = carga("Pedido6");
    // The item's element is "Documento", without the number of the registered name "Documento2".
    // It has no xmlns because it shares the namespace already in force around it.
    Array documentos;
    documentos.emplace_back(carga("Documento2"));
    p6->set("CTe", Value(std::move(documentos)));
    EXPECT_NE(xmlG(*p6).find("<CTe><Documento/></CTe>"), std::string::npos) << xmlG(*p6);
    auto fronteira = carga("Fronteira2");
    // Fronteira2 has a member of its own type. Two separate objects are used, so the nesting ends
    // at the second one.
    auto outroLado = carga("Fronteira2");
    outroLado->set("Descricao", "Lado B");
    fronteira->set("FronteiraOutroLado", Value(std::move(outroLado)));
    releIgual(*fronteira);

    // Whole contracts with every member and nested contract set read back equal.
    for (const char* nome : {"CargaIntegracao2", "DocumentoTransporte2", "Viagem2", "CTe3"}) {
        // Each name starts from a new contract, and releIgual adds the type's name to a failure,
        // so the one that broke can be told from the output.
        auto c = carga(nome);
        orbek::test::preencheContrato(*c, 2);
        releIgual(*c);
    }
}

namespace {

// Gives a reference into the module's own description, not a copy. A missing member throws with
// its name; the class must be a registered one, since its descriptor is used without a test.
const MemberDesc& membroG(const char* classe, const char* membro) {
    const TypeDesc& t = *moduloCargas().type(classe);
    const int i = t.memberIndex(membro);
    if (i < 0) throw std::logic_error(membro);
    return t.members[static_cast<std::size_t>(i)];
}

// EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns one. The document ends with this call while the contract lives on, so what
// the tests look at later must be held by the contract.
std::unique_ptr<Contract> leG(const char* classe, const std::string& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    return readContract(doc.document_element(), *moduloCargas().type(classe), {});
}

}  // namespace

TEST(SoapCargasMembros, WrappersPagesAndAnswersReadTheirOwnTypes) {
    const std::string z = kDcG + "ZEZ.WebService";
    int zez = 0, booleanos = 0;
    for (const Registration& r : moduloCargas().registrations())
        if (r.what == Registration::Class) zez += moduloCargas().type(r.name)->ns.path == "ZEZ.WebService";
    // Each operation's result is taken to be a contract. 54 of the 101 operations answer with this
    // one type, so a change to it reaches more than half of the interface.
    for (const OperationDesc* op : moduloCargas().interface("ICargas")->operations)
        booleanos += op->result.contract->name == "RetornoOfboolean2";
    EXPECT_EQ(zez, 38);
    EXPECT_EQ(booleanos, 54);
    // An answer without Objeto leaves the payload unset; Objeto false and Status true both read.
    auto semObjeto = leG("RetornoOfboolean2", "<RetornoOfboolean xmlns=\"" + z +
                                                  "\"><Mensagem>ok</Mensagem><Status>true</Status></RetornoOfboolean>");
    // stored tells whether the answer carried the member at all. Without it a missing Objeto and
    // an Objeto of false could not be told apart.
    EXPECT_FALSE(semObjeto->stored("Objeto"));
    auto falso = leG("RetornoOfboolean2", "<RetornoOfboolean xmlns=\"" + z +
                                              "\"><Objeto>false</Objeto><Status>true</Status></RetornoOfboolean>");
    // std::get throws when the value holds another type, so these lines check that a bool was read
    // as well as which one.
    EXPECT_FALSE(std::get<bool>(falso->get("Objeto").data));
    EXPECT_TRUE(std::get<bool>(falso->get("Status").data));
    // Pages of the two "Protocolos" types read their own classes.
    for (const auto& [pagina, item] : std::initializer_list<std::pair<const char*, const char*>>{
             {"PaginacaoOfProtocolosVQbIXuKl2", "Protocolos4"}, {"PaginacaoOfProtocolosoGuvdyq52", "Protocolos3"}}) {
        auto p = carga(pagina);
        Array itens;
        itens.emplace_back(carga(item));
        p->set("Itens", Value(std::move(itens)));
        // The full text is needed here: xmlG would drop the declaration that xsi: attributes
        // depend on.
        const std::string xml = orbek::test::xmlDoContrato(*p);
        auto lida = leG(pagina, xml);
        const auto& lidos = std::get<Array>(lida->get("Itens").data);
        // ASSERT, because the next line reads the first item and an empty array has none.
        ASSERT_EQ(lidos.size(), 1u);
        // The registered name is compared, number included. Both item types share the XML name
        // "Protocolos", so that name would not show which class was made.
        EXPECT_EQ(std::get<std::unique_ptr<Contract>>(lidos[0].data)->type().name, item);
    }
    // A page of three operation types reads back whole; an empty array set is marked set.
    auto tipos = carga("PaginacaoOfTipoOperacaoYCIsJlsP2");
    Array tres;
    for (int i = 0; i < 3; ++i) {
        auto t = carga("TipoOperacao2");
        orbek::test::preencheContrato(*t, 1);
        tres.emplace_back(std::move(t));
    }
    tipos->set("Itens", Value(std::move(tres)));
    releIgual(*tipos);
    auto vazio = carga("TipoOperacao2");
    // An array set but empty writes an empty element, whereas an array never set writes nothing.
    vazio->set("CNPJsDaOperacao", Value(Array{}));
    EXPECT_TRUE(vazio->stored("CNPJsDaOperacao"));
    EXPECT_NE(xmlG(*vazio).find("<CNPJsDaOperacao/>"), std::string::npos);
    // An any-type value keeps its declared type and text; the reply picks no type of its own.
    auto rota = leG("FreteRota2", "<FreteRota xmlns=\"" + kDcG + "Dominio.ObjetosDeValor.Embarcador.Frete\" "
                                  "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:p=\"" + kDcG +
                                  "Dominio.ObjetosDeValor.Embarcador.Pessoas\"><rotaSemFrete i:type=\"p:Pessoa\">x</rotaSemFrete></FreteRota>");
    const auto& any = std::get<AnyValue>(rota->get("rotaSemFrete").data);
    EXPECT_EQ(any.xsiType, "p:Pessoa");
    EXPECT_EQ(any.text, "x");
}

TEST(SoapCargasMembros, FlagsItemsAndNamesOfTheRemainingContracts) {
    EXPECT_TRUE(membroG("NotaFiscal5", "ClassificacaoNFe").nillable());
    EXPECT_FALSE(membroG("NotaFiscal5", "SituacaoNFeSefaz").nillable());
    EXPECT_TRUE(membroG("Motorista6", "Ativo").nillable());
    EXPECT_TRUE(membroG("Motorista6", "Escolaridade").nillable());
    EXPECT_FALSE(membroG("Motorista6", "Codigo").nillable());
    EXPECT_TRUE(membroG("Porto2", "DiasAntesDoPodParaEnvioDaDocumentacao").nillable());
    EXPECT_FALSE(membroG("Porto2", "QuantidadeHorasFaturamentoAutomatico").nillable());
    // Items of a plain type take the schema's name for it: "int" here, "anyType" for the cities of
    // Cliente2.
    EXPECT_EQ(membroG("CTe4", "ProtocolosDePedidos").itemName, "int");
    // The item name comes from the item's type and need not be a singular: here it is the same as
    // the member's own.
    EXPECT_EQ(membroG("Produto3", "Filiais").itemName, "Filiais");
    EXPECT_EQ(membroG("Produto3", "ProdutoLotes").itemName, "Lote");
    EXPECT_EQ(membroG("Produto3", "ProdutoDivisoesCapacidade").itemName, "ProdutoDivisaoCapacidade");
    EXPECT_EQ(membroG("Cliente2", "Cidades").itemName, "anyType");
    EXPECT_EQ(membroG("Veiculo4", "Reboques").itemName, "Veiculo");
    EXPECT_EQ(membroG("DocumentoTransporte2", "Pedido").itemName, "Pedido");
    EXPECT_EQ(membroG("Protocolos3", "Protocolo").type.kind, Kind::Int64);
    // This tests one bit, so other flags may be set beside it.
    EXPECT_GT(membroG("ModalAereo2", "NumeroMinuta").flags & FlagNillable, 0u);
    EXPECT_EQ(membroG("ModalAereo2", "NumeroMinuta").type.kind, Kind::Int64);
    EXPECT_EQ(membroG("ModalRodoviario2", "Motoristas").itemName, "Motorista");
    for (const auto& [classe, membro] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Booking2", "ModeOfTransport"}, {"NotaFiscal5", "DataHoraCriacaoEmbrcador"}})
        EXPECT_NE(moduloCargas().type(classe)->memberIndex(membro), -1) << membro;
    EXPECT_NE(moduloCargas().type("CentroResultado3")->ns.path, moduloCargas().type("CentroResultado4")->ns.path);
    EXPECT_NE(moduloCargas().type("Carregamento3")->ns.path.empty(), true);

    // Only what was set is written.
    auto produto = carga("Produto3");
    // The description is set first, yet the code is written first, again by the type's list.
    produto->set("DescricaoProduto", "Picanha");
    produto->set("CodigoProduto", "P1");
    EXPECT_EQ(xmlG(*produto), "<Produto xmlns=\"" + kDcG + "Dominio.ObjetosDeValor.Embarcador.Pedido\"><CodigoProduto>P1"
                              "</CodigoProduto><DescricaoProduto>Picanha</DescricaoProduto></Produto>");
    auto regiao = carga("Regiao2");
    EXPECT_EQ(xmlG(*regiao).find("IBGELocalidadePolo"), std::string::npos);
    // The same member with the value 0 goes from absent to written, so a caller who means
    // "unknown" must leave it unset.
    regiao->set("IBGELocalidadePolo", Value(std::int32_t{0}));
    EXPECT_NE(xmlG(*regiao).find("<IBGELocalidadePolo>0</IBGELocalidadePolo>"), std::string::npos);
    auto protocolo = carga("Protocolos3");
    // 4,294,967,296 is 2 to the 32nd. Its lower 32 bits are all zero, so a cut to 32 bits would
    // write 0.
    protocolo->set("Protocolo", Value(std::int64_t{4'294'967'296}));
    EXPECT_NE(xmlG(*protocolo).find(">4294967296<"), std::string::npos);

    // An object goes to one member: setting moves it, so no contract can hold it twice.
    auto pessoa = carga("Pessoa2");
    auto p4 = carga("Protocolos4");
    p4->set("Remetente", Value(std::move(pessoa)));
    // A moved-from unique_ptr is null by the standard, so reading it here is well defined and
    // shows that ownership went to p4.
    EXPECT_EQ(pessoa, nullptr);
    // A reply nested past the reader's depth limit is refused.
    std::string fundo;
    // All 80 elements are opened and then all closed, giving well-formed XML that the parser
    // accepts. The exception therefore comes from the reader. The inner elements inherit the
    // root's namespace, and the self-typed member allows any depth.
    for (int i = 0; i < 80; ++i) fundo += "<FronteiraOutroLado>";
    for (int i = 0; i < 80; ++i) fundo += "</FronteiraOutroLado>";
    EXPECT_THROW(leG("Fronteira2", "<Fronteira xmlns=\"" + kDcG + "Dominio.ObjetosDeValor.Embarcador.Logistica\">" + fundo +
                                       "</Fronteira>"),
                 orbek::net::Error);
}
