# Writes database/world_default.xml beside this script: the default geography
# of a new world (languages with their face shares, continents, nations,
# states and provinces, cities, regions). Coordinates are degrees (north and
# east positive), altitudes metres (stored in steps of 500 m), populations
# approximate city-proper figures, time zones hours from UTC.
# Run it again after changing the tables below.
import os
from xml.sax.saxutils import escape, quoteattr

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "database", "world_default.xml")
SCHOOLS_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "database", "schools.xml")

# Languages (name origins): id, name, Korean name, face shares in tenths of a
# percent (african, asian, east_indian, caucasian, hispanic).
LANGUAGES = [
    (1, "English", "영어", 150, 40, 20, 760, 30),
    (2, "Hispanic", "히스패닉", 160, 5, 5, 80, 750),
    (3, "Japanese", "일본어", 0, 1000, 0, 0, 0),
    (4, "Korean", "한국어", 0, 1000, 0, 0, 0),
    (5, "Chinese", "중국어", 0, 1000, 0, 0, 0),
    (6, "Dutch", "네덜란드어", 80, 20, 30, 870, 0),
    (7, "Italian", "이탈리아어", 20, 0, 0, 970, 10),
    (8, "German", "독일어", 20, 10, 10, 960, 0),
    (9, "French", "프랑스어", 100, 10, 10, 880, 0),
    (10, "Czech", "체코어", 0, 0, 0, 1000, 0),
    (11, "Portuguese", "포르투갈어", 250, 20, 0, 480, 250),
    (12, "Hebrew", "히브리어", 20, 0, 0, 980, 0),
    (13, "Caribbean", "카리브", 850, 0, 50, 50, 50),
    (14, "Filipino", "필리핀어", 0, 900, 0, 20, 80),
    (15, "Afrikaans", "아프리칸스어", 0, 0, 0, 1000, 0),
    (16, "Papiamento", "파피아멘토어", 700, 0, 0, 100, 200),
]

CONTINENTS = [
    # id, name, abbr, demonym, Korean name, language
    (1, "North America", "NAM", "North American", "북아메리카", 1),
    (2, "South America", "SAM", "South American", "남아메리카", 2),
    (3, "Europe", "EUR", "European", "유럽", 1),
    (4, "Asia", "ASI", "Asian", "아시아", 5),
    (5, "Oceania", "OCE", "Oceanian", "오세아니아", 1),
    (6, "Africa", "AFR", "African", "아프리카", 1),
]

# Cities: "name|lat|long|population|altitude m[|time zone override[|dst override]]".
# The first city of the first state that names the capital is the capital.
# Nations: key -> dict.
NATIONS = []


def nation(**kw):
    NATIONS.append(kw)


# ---- North America
nation(name="United States", short="USA", abbr="USA", dem="American", korean="미국", continent=1,
       bbqual=5, tz=-5, dst=1, lang={1: 82, 2: 16, 5: 1, 14: 1}, etid=1, usa=1, hardcoded=1,
       capital="Washington", second=[], states=[
    ("Alabama", "AL", -6, 1, {}, ["Montgomery|32.3668|-86.3000|200603|73", "Birmingham|33.5186|-86.8104|196910|180", "Huntsville|34.7304|-86.5861|225564|194", "Mobile|30.6954|-88.0399|183289|4"]),
    ("Alaska", "AK", -9, 1, {}, ["Juneau|58.3019|-134.4197|31685|17", "Anchorage|61.2181|-149.9003|287145|31", "Fairbanks|64.8378|-147.7164|32515|136"]),
    ("Arizona", "AZ", -7, 0, {1: 68, 2: 32}, ["Phoenix|33.4484|-112.0740|1650070|331", "Tucson|32.2226|-110.9747|546574|728", "Mesa|33.4152|-111.8315|511648|378", "Scottsdale|33.4942|-111.9261|244394|381", "Glendale|33.5387|-112.1860|252381|351", "Surprise|33.6292|-112.3680|156150|361", "Peoria|33.5806|-112.2374|196850|346", "Tempe|33.4255|-111.9400|185038|360"]),
    ("Arkansas", "AR", -6, 1, {}, ["Little Rock|34.7465|-92.2896|203842|102", "Fayetteville|36.0626|-94.1574|99285|427", "Springdale|36.1867|-94.1288|87609|408", "Fort Smith|35.3859|-94.3985|89576|136"]),
    ("California", "CA", -8, 1, {1: 60, 2: 35, 5: 5}, ["Sacramento|38.5816|-121.4944|524943|9", "Los Angeles|34.0522|-118.2437|3820914|93", "San Diego|32.7157|-117.1611|1381162|19", "San Jose|37.3382|-121.8863|971233|25", "San Francisco|37.7749|-122.4194|808437|16", "Oakland|37.8044|-122.2712|433823|13", "Anaheim|33.8366|-117.9143|344461|48", "Fresno|36.7378|-119.7871|545567|94", "Long Beach|33.7701|-118.1937|451307|21", "Bakersfield|35.3733|-119.0187|407615|123", "Stockton|37.9577|-121.2908|322120|4", "Modesto|37.6391|-120.9969|218771|27", "San Bernardino|34.1083|-117.2898|222203|329", "Rancho Cucamonga|34.1064|-117.5931|174453|368", "Lake Elsinore|33.6681|-117.3273|70265|396", "Visalia|36.3302|-119.2921|141384|101", "Riverside|33.9806|-117.3755|317261|256", "Santa Ana|33.7455|-117.8677|310227|35"]),
    ("Colorado", "CO", -7, 1, {1: 78, 2: 22}, ["Denver|39.7392|-104.9903|713252|1609", "Colorado Springs|38.8339|-104.8214|488664|1839", "Aurora|39.7294|-104.8319|395052|1655", "Fort Collins|40.5853|-105.0844|170376|1525", "Grand Junction|39.0639|-108.5506|66796|1397"]),
    ("Connecticut", "CT", -5, 1, {}, ["Hartford|41.7658|-72.6734|119669|18", "New Haven|41.3083|-72.9279|135081|18", "Bridgeport|41.1865|-73.1952|148470|3", "Stamford|41.0534|-73.5387|136261|10"]),
    ("Delaware", "DE", -5, 1, {}, ["Dover|39.1582|-75.5244|39403|11", "Wilmington|39.7391|-75.5398|70655|24"]),
    ("District of Columbia", "DC", -5, 1, {}, ["Washington|38.9072|-77.0369|678972|125"]),
    ("Florida", "FL", -5, 1, {1: 70, 2: 30}, ["Tallahassee|30.4383|-84.2807|201731|62", "Miami|25.7617|-80.1918|449514|2", "Tampa|27.9506|-82.4572|398173|15", "Orlando|28.5383|-81.3792|320742|34", "Jacksonville|30.3322|-81.6557|985843|5", "St. Petersburg|27.7676|-82.6403|258308|13", "Fort Myers|26.6406|-81.8723|92245|3", "Port St. Lucie|27.2730|-80.3582|245021|5", "Jupiter|26.9342|-80.0942|61047|6", "Clearwater|27.9659|-82.8001|117292|8", "Dunedin|28.0197|-82.7718|36537|6", "Lakeland|28.0395|-81.9498|117606|62", "Bradenton|27.4989|-82.5748|56508|3", "Daytona Beach|29.2108|-81.0228|80394|4", "Pensacola|30.4213|-87.2169|53984|31|-6", "Fort Lauderdale|26.1224|-80.1373|183032|3", "Sarasota|27.3364|-82.5307|57738|5"]),
    ("Georgia", "GA", -5, 1, {}, ["Atlanta|33.7490|-84.3880|510823|320", "Augusta|33.4735|-82.0105|201196|55", "Savannah|32.0809|-81.0912|147746|15", "Columbus|32.4610|-84.9877|202616|82", "Rome|34.2570|-85.1647|37713|184", "Gwinnett|33.9562|-84.0880|30000|320"]),
    ("Hawaii", "HI", -10, 0, {1: 50, 3: 25, 14: 25}, ["Honolulu|21.3069|-157.8583|343421|6", "Hilo|19.7241|-155.0868|44186|11"]),
    ("Idaho", "ID", -7, 1, {}, ["Boise|43.6150|-116.2023|237446|824", "Idaho Falls|43.4917|-112.0339|67509|1436"]),
    ("Illinois", "IL", -6, 1, {1: 82, 2: 18}, ["Springfield|39.7817|-89.6501|112544|182", "Chicago|41.8781|-87.6298|2664452|181", "Peoria|40.6936|-89.5890|110417|160", "Rockford|42.2711|-89.0940|147711|218", "Joliet|41.5250|-88.0817|150221|164", "Schaumburg|42.0334|-88.0834|78723|243"]),
    ("Indiana", "IN", -5, 1, {}, ["Indianapolis|39.7684|-86.1581|879293|218", "Fort Wayne|41.0793|-85.1394|267927|248", "South Bend|41.6764|-86.2520|103084|211", "Evansville|37.9716|-87.5711|115749|118|-6", "Gary|41.5934|-87.3464|67000|180|-6"]),
    ("Iowa", "IA", -6, 1, {}, ["Des Moines|41.5868|-93.6250|210381|291", "Cedar Rapids|41.9779|-91.6656|136859|247", "Davenport|41.5236|-90.5776|100354|180", "Quad Cities|41.5236|-90.5776|100354|180", "Clinton|41.8445|-90.1887|24469|180", "Burlington|40.8075|-91.1129|23713|161"]),
    ("Kansas", "KS", -6, 1, {}, ["Topeka|39.0473|-95.6752|125963|289", "Wichita|37.6872|-97.3301|396119|395", "Kansas City|39.1142|-94.6275|154545|230"]),
    ("Kentucky", "KY", -5, 1, {}, ["Frankfort|38.2009|-84.8733|28602|155", "Louisville|38.2527|-85.7585|624444|142", "Lexington|38.0406|-84.5037|320347|298", "Bowling Green|36.9685|-86.4808|74967|150|-6"]),
    ("Louisiana", "LA", -6, 1, {1: 92, 9: 8}, ["Baton Rouge|30.4515|-91.1871|222185|17", "New Orleans|29.9511|-90.0715|364136|2", "Shreveport|32.5252|-93.7502|180153|43", "Lafayette|30.2241|-92.0198|121374|11"]),
    ("Maine", "ME", -5, 1, {}, ["Augusta|44.3106|-69.7795|18899|45", "Portland|43.6591|-70.2568|68313|19"]),
    ("Maryland", "MD", -5, 1, {}, ["Annapolis|38.9784|-76.4922|40812|12", "Baltimore|39.2904|-76.6122|569931|10", "Bowie|38.9429|-76.7300|58329|46", "Frederick|39.4143|-77.4105|82149|92", "Hagerstown|39.6418|-77.7200|43527|164", "Aberdeen|39.5096|-76.1641|16254|24", "Salisbury|38.3607|-75.5994|33050|8"]),
    ("Massachusetts", "MA", -5, 1, {}, ["Boston|42.3601|-71.0589|650706|43", "Worcester|42.2626|-71.8023|206518|146", "Springfield|42.1015|-72.5898|155032|21", "Lowell|42.6334|-71.3162|115554|31"]),
    ("Michigan", "MI", -5, 1, {}, ["Lansing|42.7325|-84.5555|112644|262", "Detroit|42.3314|-83.0458|620376|183", "Grand Rapids|42.9634|-85.6681|196908|186", "Comstock Park|43.0384|-85.6700|10088|195", "Midland|43.6156|-84.2472|42547|191", "Kalamazoo|42.2917|-85.5872|73598|239"]),
    ("Minnesota", "MN", -6, 1, {}, ["St. Paul|44.9537|-93.0900|303176|214", "Minneapolis|44.9778|-93.2650|425115|264", "Duluth|46.7867|-92.1005|86619|214", "Rochester|44.0121|-92.4802|121878|302"]),
    ("Mississippi", "MS", -6, 1, {}, ["Jackson|32.2988|-90.1848|145995|85", "Pearl|32.2746|-90.1320|27115|85", "Biloxi|30.3960|-88.8853|49449|8", "Gulfport|30.3674|-89.0928|72236|6"]),
    ("Missouri", "MO", -6, 1, {}, ["Jefferson City|38.5767|-92.1735|43228|192", "St. Louis|38.6270|-90.1994|286578|142", "Kansas City|39.0997|-94.5786|510704|277", "Springfield|37.2090|-93.2923|169724|396"]),
    ("Montana", "MT", -7, 1, {}, ["Helena|46.5891|-112.0391|33124|1237", "Billings|45.7833|-108.5007|117116|951", "Missoula|46.8721|-113.9940|74822|978", "Great Falls|47.5053|-111.3008|60442|1015"]),
    ("Nebraska", "NE", -6, 1, {}, ["Lincoln|40.8136|-96.7026|291082|358", "Omaha|41.2565|-95.9345|483335|332", "Papillion|41.1544|-96.0422|24159|344"]),
    ("Nevada", "NV", -8, 1, {1: 70, 2: 30}, ["Carson City|39.1638|-119.7674|58639|1463", "Las Vegas|36.1699|-115.1398|656274|610", "Reno|39.5296|-119.8138|268851|1373", "Henderson|36.0395|-114.9817|320189|579", "Summerlin|36.1880|-115.3004|100000|823"]),
    ("New Hampshire", "NH", -5, 1, {}, ["Concord|43.2081|-71.5376|43976|88", "Manchester|42.9956|-71.4548|115644|64", "Nashua|42.7654|-71.4676|91322|52"]),
    ("New Jersey", "NJ", -5, 1, {1: 80, 2: 20}, ["Trenton|40.2171|-74.7429|89658|15", "Newark|40.7357|-74.1724|304960|30", "Jersey City|40.7178|-74.0431|291657|6", "Paterson|40.9168|-74.1718|157794|30", "Somerset|40.4976|-74.4885|25000|20", "Lakewood|40.0979|-74.2179|135158|20"]),
    ("New Mexico", "NM", -7, 1, {1: 52, 2: 48}, ["Santa Fe|35.6870|-105.9378|88193|2194", "Albuquerque|35.0844|-106.6504|561008|1619", "Las Cruces|32.3199|-106.7637|111385|1191"]),
    ("New York", "NY", -5, 1, {1: 78, 2: 20, 5: 2}, ["Albany|42.6526|-73.7562|99224|45", "New York|40.7128|-74.0060|8335897|10", "Buffalo|42.8864|-78.8784|276807|183", "Rochester|43.1566|-77.6088|209352|154", "Syracuse|43.0481|-76.1474|146103|121", "Binghamton|42.0987|-75.9180|47380|262", "Brooklyn|40.6782|-73.9442|2590516|10", "Staten Island|40.5795|-74.1502|491133|10", "Hudson Valley|41.5204|-73.9632|50000|60", "Yonkers|40.9312|-73.8988|209530|30"]),
    ("North Carolina", "NC", -5, 1, {}, ["Raleigh|35.7796|-78.6382|482295|96", "Charlotte|35.2271|-80.8431|897720|229", "Durham|35.9940|-78.8986|291928|123", "Greensboro|36.0726|-79.7920|301115|273", "Winston-Salem|36.0999|-80.2442|252975|297", "Asheville|35.5951|-82.5515|94067|650", "Hickory|35.7345|-81.3445|43490|349", "Kannapolis|35.4874|-80.6217|53114|233", "Zebulon|35.8243|-78.3147|6903|100", "Fayetteville|35.0527|-78.8784|208501|72", "Wilmington|34.2104|-77.8868|117643|9"]),
    ("North Dakota", "ND", -6, 1, {}, ["Bismarck|46.8083|-100.7837|74138|514", "Fargo|46.8772|-96.7898|126748|274"]),
    ("Ohio", "OH", -5, 1, {}, ["Columbus|39.9612|-82.9988|907971|275", "Cleveland|41.4993|-81.6944|362656|199", "Cincinnati|39.1031|-84.5120|309513|147", "Toledo|41.6528|-83.5379|266301|187", "Akron|41.0814|-81.5190|189347|306", "Dayton|39.7589|-84.1916|136346|225", "Eastlake|41.6539|-81.4501|17670|190"]),
    ("Oklahoma", "OK", -6, 1, {}, ["Oklahoma City|35.4676|-97.5164|702767|366", "Tulsa|36.1540|-95.9928|411401|217"]),
    ("Oregon", "OR", -8, 1, {}, ["Salem|44.9429|-123.0351|177723|46", "Portland|45.5152|-122.6784|630498|15", "Eugene|44.0521|-123.0868|177899|130", "Hillsboro|45.5229|-122.9898|107730|59"]),
    ("Pennsylvania", "PA", -5, 1, {}, ["Harrisburg|40.2732|-76.8867|50135|98", "Philadelphia|39.9526|-75.1652|1567258|12", "Pittsburgh|40.4406|-79.9959|303255|239", "Allentown|40.6084|-75.4902|125944|77", "Erie|42.1292|-80.0851|93928|199", "Scranton|41.4090|-75.6624|76089|229", "Moosic|41.3531|-75.7380|5972|230", "Reading|40.3356|-75.9269|95112|82", "Altoona|40.5187|-78.3947|43239|360", "Lancaster|40.0379|-76.3055|57690|112", "Williamsport|41.2412|-77.0011|27754|160", "Wilkes-Barre|41.2459|-75.8813|44328|174"]),
    ("Rhode Island", "RI", -5, 1, {}, ["Providence|41.8240|-71.4128|190792|23", "Pawtucket|41.8787|-71.3826|75200|21"]),
    ("South Carolina", "SC", -5, 1, {}, ["Columbia|34.0007|-81.0348|137300|89", "Charleston|32.7765|-79.9311|150227|6", "Greenville|34.8526|-82.3940|70635|294", "Myrtle Beach|33.6891|-78.8867|36807|9", "Fort Mill|35.0074|-80.9451|27000|194"]),
    ("South Dakota", "SD", -6, 1, {}, ["Pierre|44.3683|-100.3510|14091|442", "Sioux Falls|43.5446|-96.7311|196528|448"]),
    ("Tennessee", "TN", -6, 1, {}, ["Nashville|36.1627|-86.7816|683622|169", "Memphis|35.1495|-90.0490|633104|103", "Knoxville|35.9606|-83.9207|192648|270|-5", "Chattanooga|35.0456|-85.3097|184086|206|-5", "Jackson|35.6145|-88.8139|68205|122", "Kodak|35.9698|-83.6218|1000|290|-5"]),
    ("Texas", "TX", -6, 1, {1: 58, 2: 40, 5: 2}, ["Austin|30.2672|-97.7431|974447|149", "Houston|29.7604|-95.3698|2302878|15", "Dallas|32.7767|-96.7970|1299544|131", "San Antonio|29.4241|-98.4936|1445662|198", "Fort Worth|32.7555|-97.3308|956709|198", "Arlington|32.7357|-97.1081|394602|184", "El Paso|31.7619|-106.4850|677456|1140|-7", "Frisco|33.1507|-96.8236|219587|216", "Round Rock|30.5083|-97.6789|126697|227", "Corpus Christi|27.8006|-97.3964|317804|7", "Midland|31.9973|-102.0779|132524|872", "Amarillo|35.2220|-101.8313|200360|1099", "Sugar Land|29.6197|-95.6349|111026|25", "Lubbock|33.5779|-101.8552|263930|992"]),
    ("Utah", "UT", -7, 1, {}, ["Salt Lake City|40.7608|-111.8910|200133|1288", "Provo|40.2338|-111.6585|113523|1387", "Ogden|41.2230|-111.9738|87773|1310"]),
    ("Vermont", "VT", -5, 1, {}, ["Montpelier|44.2601|-72.5754|8074|160", "Burlington|44.4759|-73.2121|44595|61"]),
    ("Virginia", "VA", -5, 1, {}, ["Richmond|37.5407|-77.4360|229395|50", "Virginia Beach|36.8529|-75.9780|455618|3", "Norfolk|36.8508|-76.2859|232995|3", "Woodbridge|38.6582|-77.2497|44668|20", "Lynchburg|37.4138|-79.1422|79009|160", "Salem|37.2935|-80.0548|25346|328", "Fredericksburg|38.3032|-77.4605|28360|25"]),
    ("Washington", "WA", -8, 1, {}, ["Olympia|47.0379|-122.9007|55919|29", "Seattle|47.6062|-122.3321|749256|53", "Spokane|47.6588|-117.4260|229447|562", "Tacoma|47.2529|-122.4443|219346|74", "Everett|47.9790|-122.2021|111475|20", "Vancouver|45.6387|-122.6615|192696|53", "Pasco|46.2396|-119.1006|80038|116"]),
    ("West Virginia", "WV", -5, 1, {}, ["Charleston|38.3498|-81.6326|46838|183", "Huntington|38.4192|-82.4452|45110|171"]),
    ("Wisconsin", "WI", -6, 1, {}, ["Madison|43.0731|-89.4012|280305|266", "Milwaukee|43.0389|-87.9065|561385|188", "Green Bay|44.5133|-88.0133|107015|177", "Appleton|44.2619|-88.4154|75644|240", "Grand Chute|44.2889|-88.4440|23831|240"]),
    ("Wyoming", "WY", -7, 1, {}, ["Cheyenne|41.1400|-104.8202|65132|1848", "Casper|42.8666|-106.3131|59038|1560"]),
])

nation(name="Canada", short="Canada", abbr="CAN", dem="Canadian", korean="캐나다", continent=1,
       bbqual=3, tz=-5, dst=1, lang={1: 78, 9: 20, 5: 2}, etid=1, capital="Ottawa", states=[
    ("Ontario", "ON", -5, 1, {}, ["Toronto|43.6532|-79.3832|2794356|76", "Ottawa|45.4215|-75.6972|1017449|70", "Hamilton|43.2557|-79.8711|569353|100", "London|42.9849|-81.2453|422324|251", "Windsor|42.3149|-83.0364|229660|190", "Kitchener|43.4516|-80.4925|256885|329", "Mississauga|43.5890|-79.6441|717961|156"]),
    ("Quebec", "QC", -5, 1, {9: 80, 1: 20}, ["Quebec City|46.8139|-71.2080|549459|98", "Montreal|45.5017|-73.5673|1762949|36", "Laval|45.6066|-73.7124|438366|35", "Trois-Rivières|46.3432|-72.5418|139163|25"]),
    ("British Columbia", "BC", -8, 1, {}, ["Victoria|48.4284|-123.3656|91867|23", "Vancouver|49.2827|-123.1207|662248|70", "Surrey|49.1913|-122.8490|568322|80", "Kelowna|49.8880|-119.4960|144576|344", "Nanaimo|49.1659|-123.9401|99863|30"]),
    ("Alberta", "AB", -7, 1, {}, ["Edmonton|53.5461|-113.4938|1010899|645", "Calgary|51.0447|-114.0719|1306784|1045", "Lethbridge|49.6956|-112.8451|98406|929", "Medicine Hat|50.0405|-110.6766|63271|690"]),
    ("Manitoba", "MB", -6, 1, {}, ["Winnipeg|49.8951|-97.1384|749607|239", "Brandon|49.8485|-99.9501|51313|409"]),
    ("Saskatchewan", "SK", -6, 0, {}, ["Regina|50.4452|-104.6189|226404|577", "Saskatoon|52.1332|-106.6700|266141|482"]),
    ("Nova Scotia", "NS", -4, 1, {}, ["Halifax|44.6488|-63.5752|439819|36", "Sydney|46.1368|-60.1942|29904|20"]),
    ("New Brunswick", "NB", -4, 1, {}, ["Fredericton|45.9636|-66.6431|63116|17", "Moncton|46.0878|-64.7782|79470|20", "Saint John|45.2733|-66.0633|69895|30"]),
    ("Newfoundland and Labrador", "NL", -3.5, 1, {}, ["St. John's|47.5615|-52.7126|110525|64"]),
    ("Prince Edward Island", "PE", -4, 1, {}, ["Charlottetown|46.2382|-63.1311|38809|49"]),
])

nation(name="Mexico", short="Mexico", abbr="MEX", dem="Mexican", korean="멕시코", continent=1,
       bbqual=3, tz=-6, dst=0, lang={2: 98, 1: 2}, etid=2, capital="Mexico City", states=[
    ("Ciudad de México", "CDMX", -6, 0, {}, ["Mexico City|19.4326|-99.1332|9209944|2240"]),
    ("Jalisco", "JAL", -6, 0, {}, ["Guadalajara|20.6597|-103.3496|1385629|1566", "Zapopan|20.7214|-103.3918|1476491|1570", "Puerto Vallarta|20.6534|-105.2253|291839|7"]),
    ("Nuevo León", "NL", -6, 0, {}, ["Monterrey|25.6866|-100.3161|1142994|540"]),
    ("Baja California", "BC", -8, 1, {}, ["Mexicali|32.6245|-115.4523|1049792|8", "Tijuana|32.5149|-117.0382|1922523|20", "Ensenada|31.8667|-116.5964|443807|10"]),
    ("Sonora", "SON", -7, 0, {}, ["Hermosillo|29.0729|-110.9559|936263|210", "Ciudad Obregón|27.4828|-109.9304|329404|40", "Navojoa|27.0728|-109.4437|163650|38", "Guaymas|27.9179|-110.9089|156863|10"]),
    ("Sinaloa", "SIN", -7, 0, {}, ["Culiacán|24.8091|-107.3940|1003530|54", "Mazatlán|23.2494|-106.4111|501441|10", "Los Mochis|25.7835|-108.9937|298009|15"]),
    ("Yucatán", "YUC", -6, 0, {}, ["Mérida|20.9674|-89.5926|995129|10"]),
    ("Puebla", "PUE", -6, 0, {}, ["Puebla|19.0414|-98.2063|1692181|2135"]),
    ("Veracruz", "VER", -6, 0, {}, ["Xalapa|19.5438|-96.9102|488531|1417", "Veracruz|19.1738|-96.1342|607209|10", "Córdoba|18.8842|-96.9256|204721|860"]),
    ("Chihuahua", "CHH", -6, 0, {}, ["Chihuahua|28.6353|-106.0889|937674|1440", "Ciudad Juárez|31.6904|-106.4245|1512450|1140|-7|1"]),
    ("Coahuila", "COA", -6, 0, {}, ["Saltillo|25.4232|-101.0053|879958|1600", "Torreón|25.5428|-103.4068|720848|1120", "Monclova|26.9080|-101.4215|237951|586"]),
    ("Tamaulipas", "TAM", -6, 0, {}, ["Ciudad Victoria|23.7369|-99.1411|349688|321", "Tampico|22.2331|-97.8611|297284|12", "Nuevo Laredo|27.4779|-99.5496|425058|171|-6|1", "Reynosa|26.0508|-98.2979|704767|38|-6|1"]),
    ("Aguascalientes", "AGS", -6, 0, {}, ["Aguascalientes|21.8853|-102.2916|948990|1888"]),
    ("Quintana Roo", "ROO", -5, 0, {}, ["Chetumal|18.5001|-88.2961|169028|10", "Cancún|21.1619|-86.8515|888797|10"]),
    ("Guanajuato", "GUA", -6, 0, {}, ["Guanajuato|21.0190|-101.2574|194500|2045", "León|21.1250|-101.6860|1721215|1815"]),
    ("Oaxaca", "OAX", -6, 0, {}, ["Oaxaca|17.0732|-96.7266|270955|1555"]),
    ("Durango", "DUR", -6, 0, {}, ["Durango|24.0277|-104.6532|688697|1880"]),
    ("Nayarit", "NAY", -7, 0, {}, ["Tepic|21.5042|-104.8946|425924|920"]),
])

nation(name="Cuba", short="Cuba", abbr="CUB", dem="Cuban", korean="쿠바", continent=1, bbqual=4,
       tz=-5, dst=1, lang={2: 100}, etid=2, capital="Havana", states=[
    ("La Habana", "HAB", -5, 1, {}, ["Havana|23.1136|-82.3666|2141652|59"]),
    ("Santiago de Cuba", "SCU", -5, 1, {}, ["Santiago de Cuba|20.0247|-75.8219|433099|82"]),
    ("Villa Clara", "VCL", -5, 1, {}, ["Santa Clara|22.4069|-79.9647|250512|112"]),
    ("Matanzas", "MTZ", -5, 1, {}, ["Matanzas|23.0411|-81.5775|146733|5"]),
    ("Pinar del Río", "PRI", -5, 1, {}, ["Pinar del Río|22.4175|-83.6981|191660|60"]),
    ("Granma", "GRA", -5, 1, {}, ["Bayamo|20.3795|-76.6433|235107|65"]),
    ("Holguín", "HOL", -5, 1, {}, ["Holguín|20.8872|-76.2631|352000|120"]),
    ("Camagüey", "CAM", -5, 1, {}, ["Camagüey|21.3808|-77.9169|323309|110"]),
    ("Cienfuegos", "CFG", -5, 1, {}, ["Cienfuegos|22.1461|-80.4356|178368|12"]),
    ("Sancti Spíritus", "SSP", -5, 1, {}, ["Sancti Spíritus|21.9297|-79.4425|138504|76"]),
    ("Ciego de Ávila", "CAV", -5, 1, {}, ["Ciego de Ávila|21.8400|-78.7619|147071|30"]),
    ("Las Tunas", "LTU", -5, 1, {}, ["Las Tunas|20.9617|-76.9511|203684|100"]),
    ("Artemisa", "ART", -5, 1, {}, ["Artemisa|22.8133|-82.7597|82000|40"]),
    ("Isla de la Juventud", "IJV", -5, 1, {}, ["Nueva Gerona|21.8844|-82.8047|48000|10"]),
])

nation(name="Dominican Republic", short="Dominican Republic", abbr="DOM", dem="Dominican",
       korean="도미니카 공화국", continent=1, bbqual=5, tz=-4, dst=0, lang={2: 100}, etid=2,
       capital="Santo Domingo", states=[
    ("Distrito Nacional", "DN", -4, 0, {}, ["Santo Domingo|18.4861|-69.9312|1029110|14"]),
    ("Santo Domingo", "SDO", -4, 0, {}, ["Santo Domingo Este|18.4885|-69.8570|948885|20", "Santo Domingo Norte|18.5411|-69.9436|529390|40", "Boca Chica|18.4503|-69.6067|142019|5"]),
    ("Santiago", "STI", -4, 0, {}, ["Santiago de los Caballeros|19.4792|-70.6931|691262|178"]),
    ("San Pedro de Macorís", "SPM", -4, 0, {}, ["San Pedro de Macorís|18.4539|-69.3086|195307|14", "Consuelo|18.5500|-69.3000|31000|50"]),
    ("La Romana", "ROM", -4, 0, {}, ["La Romana|18.4273|-68.9728|214109|15"]),
    ("La Vega", "VEG", -4, 0, {}, ["La Vega|19.2221|-70.5296|248089|100"]),
    ("San Cristóbal", "SCR", -4, 0, {}, ["San Cristóbal|18.4167|-70.1000|232769|30", "Bajos de Haina|18.4154|-70.0317|124193|10"]),
    ("Puerto Plata", "PPL", -4, 0, {}, ["Puerto Plata|19.7934|-70.6884|158756|10"]),
    ("Peravia", "PER", -4, 0, {}, ["Baní|18.2796|-70.3318|157316|60"]),
    ("Azua", "AZU", -4, 0, {}, ["Azua|18.4532|-70.7349|91345|40"]),
    ("Monte Plata", "MPL", -4, 0, {}, ["Monte Plata|18.8070|-69.7844|44000|60"]),
    ("Hato Mayor", "HMA", -4, 0, {}, ["Hato Mayor|18.7628|-69.2568|70000|90"]),
    ("San Francisco de Macorís", "DUA", -4, 0, {}, ["San Francisco de Macorís|19.3008|-70.2525|188118|120"]),
])

nation(name="Puerto Rico", short="Puerto Rico", abbr="PUR", dem="Puerto Rican", korean="푸에르토리코",
       continent=1, bbqual=4, tz=-4, dst=0, lang={2: 90, 1: 10}, etid=2, capital="San Juan",
       second=[(1, 5.0, 0)], states=[
    ("San Juan", "SJU", -4, 0, {}, ["San Juan|18.4655|-66.1057|342259|8"]),
    ("Bayamón", "BAY", -4, 0, {}, ["Bayamón|18.3985|-66.1557|185187|15"]),
    ("Carolina", "CAR", -4, 0, {}, ["Carolina|18.3808|-65.9574|154815|10"]),
    ("Ponce", "PON", -4, 0, {}, ["Ponce|18.0111|-66.6141|137491|15"]),
    ("Caguas", "CAG", -4, 0, {}, ["Caguas|18.2341|-66.0485|127244|75"]),
    ("Mayagüez", "MAY", -4, 0, {}, ["Mayagüez|18.2011|-67.1396|73077|10"]),
    ("Arecibo", "ARE", -4, 0, {}, ["Arecibo|18.4724|-66.7157|87754|5"]),
    ("Guaynabo", "GUA", -4, 0, {}, ["Guaynabo|18.3575|-66.1110|89780|60"]),
    ("Humacao", "HUM", -4, 0, {}, ["Humacao|18.1497|-65.8274|50896|30"]),
])

nation(name="Panama", short="Panama", abbr="PAN", dem="Panamanian", korean="파나마", continent=1,
       bbqual=3, tz=-5, dst=0, lang={2: 92, 13: 8}, etid=2, capital="Panama City", states=[
    ("Panamá", "PAN", -5, 0, {}, ["Panama City|8.9824|-79.5199|880691|10"]),
    ("Chiriquí", "CHI", -5, 0, {}, ["David|8.4273|-82.4308|144858|27"]),
    ("Colón", "COL", -5, 0, {}, ["Colón|9.3592|-79.9014|206553|6"]),
    ("Los Santos", "LSA", -5, 0, {}, ["Las Tablas|7.7644|-80.2747|27000|30"]),
    ("Herrera", "HER", -5, 0, {}, ["Chitré|7.9611|-80.4297|50684|20"]),
    ("Coclé", "COC", -5, 0, {}, ["Penonomé|8.5189|-80.3572|85737|80"]),
    ("Bocas del Toro", "BOC", -5, 0, {}, ["Bocas del Toro|9.3403|-82.2420|16135|5"]),
])

nation(name="Nicaragua", short="Nicaragua", abbr="NCA", dem="Nicaraguan", korean="니카라과",
       continent=1, bbqual=2, tz=-6, dst=0, lang={2: 93, 13: 7}, etid=2, capital="Managua", states=[
    ("Managua", "MN", -6, 0, {}, ["Managua|12.1150|-86.2362|1055247|83"]),
    ("León", "LE", -6, 0, {}, ["León|12.4379|-86.8780|211275|109"]),
    ("Granada", "GR", -6, 0, {}, ["Granada|11.9344|-85.9560|123697|60"]),
    ("Masaya", "MS", -6, 0, {}, ["Masaya|11.9744|-86.0942|166588|234"]),
    ("Chinandega", "CI", -6, 0, {}, ["Chinandega|12.6294|-87.1311|132891|70"]),
    ("Rivas", "RI", -6, 0, {}, ["Rivas|11.4372|-85.8264|50000|60"]),
    ("Región Autónoma del Caribe Sur", "AS", -6, 0, {}, ["Bluefields|12.0137|-83.7635|52000|5"]),
])

nation(name="Colombia", short="Colombia", abbr="COL", dem="Colombian", korean="콜롬비아",
       continent=2, bbqual=2, tz=-5, dst=0, lang={2: 100}, etid=2, capital="Bogotá", states=[
    ("Bogotá", "DC", -5, 0, {}, ["Bogotá|4.7110|-74.0721|7181469|2640"]),
    ("Atlántico", "ATL", -5, 0, {}, ["Barranquilla|10.9685|-74.7813|1274250|18", "Soledad|10.9184|-74.7646|698852|10"]),
    ("Bolívar", "BOL", -5, 0, {}, ["Cartagena|10.3910|-75.4794|1028736|2"]),
    ("Córdoba", "COR", -5, 0, {}, ["Montería|8.7479|-75.8814|490935|18"]),
    ("Sucre", "SUC", -5, 0, {}, ["Sincelejo|9.3047|-75.3978|277773|213"]),
    ("Antioquia", "ANT", -5, 0, {}, ["Medellín|6.2442|-75.5812|2427129|1495"]),
    ("Valle del Cauca", "VAC", -5, 0, {}, ["Cali|3.4516|-76.5320|2227642|1018"]),
    ("Magdalena", "MAG", -5, 0, {}, ["Santa Marta|11.2408|-74.1990|499391|6"]),
])

nation(name="Venezuela", short="Venezuela", abbr="VEN", dem="Venezuelan", korean="베네수엘라",
       continent=2, bbqual=4, tz=-4, dst=0, lang={2: 97, 7: 2, 11: 1}, etid=2, capital="Caracas", states=[
    ("Distrito Capital", "DC", -4, 0, {}, ["Caracas|10.4806|-66.9036|1943901|900"]),
    ("Zulia", "ZUL", -4, 0, {}, ["Maracaibo|10.6545|-71.6406|1551539|6", "Cabimas|10.3899|-71.4394|263056|10"]),
    ("Carabobo", "CAR", -4, 0, {}, ["Valencia|10.1620|-68.0077|1484430|479", "Puerto Cabello|10.4731|-68.0125|197000|5"]),
    ("Lara", "LAR", -4, 0, {}, ["Barquisimeto|10.0678|-69.3467|1116000|566"]),
    ("Aragua", "ARA", -4, 0, {}, ["Maracay|10.2469|-67.5958|1300000|445"]),
    ("Anzoátegui", "ANZ", -4, 0, {}, ["Barcelona|10.1363|-64.6862|424795|10", "Puerto La Cruz|10.2133|-64.6328|244728|5"]),
    ("Bolívar", "BOL", -4, 0, {}, ["Ciudad Bolívar|8.1292|-63.5409|342280|54", "Ciudad Guayana|8.3533|-62.6528|940477|42"]),
    ("Nueva Esparta", "NES", -4, 0, {}, ["Porlamar|10.9577|-63.8697|87120|10"]),
    ("Monagas", "MON", -4, 0, {}, ["Maturín|9.7457|-63.1832|542259|67"]),
    ("Miranda", "MIR", -4, 0, {}, ["Los Teques|10.3448|-67.0433|252242|1169"]),
])

nation(name="Curaçao", short="Curaçao", abbr="CUW", dem="Curaçaoan", korean="퀴라소", continent=1,
       bbqual=3, tz=-4, dst=0, lang={16: 80, 6: 15, 2: 5}, etid=16, capital="Willemstad",
       second=[(0, 10.0, 0)], states=[
    ("Curaçao", "CUR", -4, 0, {}, ["Willemstad|12.1091|-68.9316|136660|5"]),
])

nation(name="Aruba", short="Aruba", abbr="ARU", dem="Aruban", korean="아루바", continent=1,
       bbqual=2, tz=-4, dst=0, lang={16: 70, 2: 20, 6: 10}, etid=16, capital="Oranjestad", states=[
    ("Aruba", "ARU", -4, 0, {}, ["Oranjestad|12.5240|-70.0270|28294|5", "San Nicolaas|12.4350|-69.9086|15000|5"]),
])

nation(name="Bahamas", short="Bahamas", abbr="BAH", dem="Bahamian", korean="바하마", continent=1,
       bbqual=2, tz=-5, dst=1, lang={13: 90, 1: 10}, etid=13, capital="Nassau", states=[
    ("New Providence", "NP", -5, 1, {}, ["Nassau|25.0443|-77.3504|274400|5"]),
    ("Grand Bahama", "GB", -5, 1, {}, ["Freeport|26.5333|-78.7000|26910|5"]),
])

nation(name="Jamaica", short="Jamaica", abbr="JAM", dem="Jamaican", korean="자메이카", continent=1,
       bbqual=1, tz=-5, dst=0, lang={13: 95, 1: 5}, etid=13, capital="Kingston", states=[
    ("Kingston", "KIN", -5, 0, {}, ["Kingston|17.9712|-76.7936|662426|9"]),
    ("St. James", "JAM", -5, 0, {}, ["Montego Bay|18.4762|-77.8939|110115|5"]),
])

# ---- South America
nation(name="Brazil", short="Brazil", abbr="BRA", dem="Brazilian", korean="브라질", continent=2,
       bbqual=2, tz=-3, dst=0, lang={11: 97, 3: 2, 7: 1}, etid=11, capital="Brasília", states=[
    ("Distrito Federal", "DF", -3, 0, {}, ["Brasília|-15.7939|-47.8828|2817381|1172"]),
    ("São Paulo", "SP", -3, 0, {11: 94, 3: 6}, ["São Paulo|-23.5505|-46.6333|11451245|760", "Marília|-22.2171|-49.9501|237130|675", "Ibiúna|-23.6564|-47.2225|75605|860"]),
    ("Rio de Janeiro", "RJ", -3, 0, {}, ["Rio de Janeiro|-22.9068|-43.1729|6211423|5"]),
    ("Paraná", "PR", -3, 0, {}, ["Curitiba|-25.4284|-49.2733|1773733|934", "Maringá|-23.4205|-51.9333|409657|515"]),
])

# ---- Asia
nation(name="Japan", short="Japan", abbr="JPN", dem="Japanese", korean="일본", continent=4,
       bbqual=4, tz=9, dst=0, lang={3: 100}, etid=3, capital="Tokyo", states=[
    ("Tokyo", "TYO", 9, 0, {}, ["Tokyo|35.6762|139.6503|13960000|40", "Hachioji|35.6664|139.3160|579355|190"]),
    ("Osaka", "OSA", 9, 0, {}, ["Osaka|34.6937|135.5023|2752412|12", "Sakai|34.5733|135.4830|826161|10"]),
    ("Kanagawa", "KNG", 9, 0, {}, ["Yokohama|35.4437|139.6380|3777491|40", "Kawasaki|35.5308|139.7029|1538262|10", "Yokosuka|35.2813|139.6722|388078|10"]),
    ("Aichi", "AIC", 9, 0, {}, ["Nagoya|35.1815|136.9066|2332176|51", "Toyota|35.0833|137.1561|422330|50"]),
    ("Fukuoka", "FUK", 9, 0, {}, ["Fukuoka|33.5904|130.4017|1612392|3", "Kitakyushu|33.8834|130.8752|939029|10"]),
    ("Hokkaido", "HKD", 9, 0, {}, ["Sapporo|43.0618|141.3545|1973395|29", "Kitahiroshima|42.9858|141.5631|57000|40", "Asahikawa|43.7706|142.3650|329306|112"]),
    ("Hyogo", "HYG", 9, 0, {}, ["Kobe|34.6901|135.1955|1525152|20", "Nishinomiya|34.7376|135.3416|485587|10", "Himeji|34.8151|134.6853|530495|20"]),
    ("Hiroshima", "HRS", 9, 0, {}, ["Hiroshima|34.3853|132.4553|1200754|10"]),
    ("Miyagi", "MYG", 9, 0, {}, ["Sendai|38.2682|140.8694|1096704|40"]),
    ("Chiba", "CHB", 9, 0, {}, ["Chiba|35.6074|140.1065|975210|20", "Kamagaya|35.7766|140.0008|108000|25"]),
    ("Saitama", "STM", 9, 0, {}, ["Saitama|35.8617|139.6455|1324025|10", "Tokorozawa|35.7994|139.4688|344216|80", "Toda|35.8176|139.6779|141000|5"]),
    ("Kyoto", "KYT", 9, 0, {}, ["Kyoto|35.0116|135.7681|1463723|50"]),
    ("Okinawa", "OKN", 9, 0, {}, ["Naha|26.2124|127.6809|317625|5"]),
    ("Shizuoka", "SZO", 9, 0, {}, ["Shizuoka|34.9756|138.3828|693389|15", "Hamamatsu|34.7108|137.7261|790718|20"]),
])

nation(name="South Korea", short="Korea", abbr="KOR", dem="Korean", korean="대한민국", continent=4,
       bbqual=4, tz=9, dst=0, lang={4: 100}, etid=4, capital="Seoul", states=[
    ("Seoul", "SEO", 9, 0, {}, ["Seoul|37.5665|126.9780|9586195|38"]),
    ("Busan", "BUS", 9, 0, {}, ["Busan|35.1796|129.0756|3349016|10"]),
    ("Incheon", "INC", 9, 0, {}, ["Incheon|37.4563|126.7052|2967314|10"]),
    ("Daegu", "DAE", 9, 0, {}, ["Daegu|35.8714|128.6014|2385412|49"]),
    ("Gwangju", "GWA", 9, 0, {}, ["Gwangju|35.1595|126.8526|1441611|30"]),
    ("Daejeon", "DAJ", 9, 0, {}, ["Daejeon|36.3504|127.3845|1446072|60"]),
    ("Gyeonggi", "GYG", 9, 0, {}, ["Suwon|37.2636|127.0286|1193894|40", "Icheon|37.2720|127.4350|223000|70"]),
    ("South Gyeongsang", "GSN", 9, 0, {}, ["Changwon|35.2280|128.6811|1036738|10", "Masan|35.1983|128.5700|400000|10"]),
    ("North Gyeongsang", "GSB", 9, 0, {}, ["Pohang|36.0190|129.3435|502916|10", "Gyeongsan|35.8251|128.7412|265000|60"]),
    ("Ulsan", "ULS", 9, 0, {}, ["Ulsan|35.5384|129.3114|1110663|20"]),
    ("Jeju", "JEJ", 9, 0, {}, ["Jeju|33.4996|126.5312|493389|30"]),
])

nation(name="Taiwan", short="Taiwan", abbr="TPE", dem="Taiwanese", korean="대만", continent=4,
       bbqual=3, tz=8, dst=0, lang={5: 100}, etid=5, capital="Taipei", states=[
    ("Taipei", "TPE", 8, 0, {}, ["Taipei|25.0330|121.5654|2494813|9", "Tianmu|25.1148|121.5311|100000|40"]),
    ("New Taipei", "NTP", 8, 0, {}, ["New Taipei|25.0120|121.4657|3995717|20", "Xinzhuang|25.0359|121.4500|421000|10"]),
    ("Taichung", "TXG", 8, 0, {}, ["Taichung|24.1477|120.6736|2820787|84"]),
    ("Tainan", "TNN", 8, 0, {}, ["Tainan|22.9999|120.2270|1862059|10"]),
    ("Kaohsiung", "KHH", 8, 0, {}, ["Kaohsiung|22.6273|120.3014|2744691|10", "Chengcing Lake|22.6560|120.3540|50000|20"]),
    ("Taoyuan", "TAO", 8, 0, {}, ["Taoyuan|24.9936|121.3010|2290000|110"]),
    ("Hsinchu", "HSZ", 8, 0, {}, ["Hsinchu|24.8138|120.9675|451412|30"]),
    ("Hualien", "HUA", 8, 0, {}, ["Hualien|23.9871|121.6015|100000|20"]),
    ("Taitung", "TTT", 8, 0, {}, ["Taitung|22.7583|121.1444|105000|20"]),
])

nation(name="China", short="China", abbr="CHN", dem="Chinese", korean="중국", continent=4, bbqual=1,
       tz=8, dst=0, lang={5: 100}, etid=5, capital="Beijing", states=[
    ("Beijing", "BJ", 8, 0, {}, ["Beijing|39.9042|116.4074|21893095|44"]),
    ("Shanghai", "SH", 8, 0, {}, ["Shanghai|31.2304|121.4737|24870895|4"]),
    ("Tianjin", "TJ", 8, 0, {}, ["Tianjin|39.3434|117.3616|13866009|5"]),
    ("Guangdong", "GD", 8, 0, {}, ["Guangzhou|23.1291|113.2644|18676605|21", "Shenzhen|22.5431|114.0579|17494398|10"]),
    ("Jiangsu", "JS", 8, 0, {}, ["Nanjing|32.0603|118.7969|9314685|20", "Wuxi|31.4912|120.3119|7462135|5"]),
    ("Sichuan", "SC", 8, 0, {}, ["Chengdu|30.5728|104.0668|20937757|500"]),
])

nation(name="Philippines", short="Philippines", abbr="PHI", dem="Filipino", korean="필리핀",
       continent=4, bbqual=1, tz=8, dst=0, lang={14: 98, 2: 2}, etid=14, capital="Manila", states=[
    ("Metro Manila", "NCR", 8, 0, {}, ["Manila|14.5995|120.9842|1846513|7", "Quezon City|14.6760|121.0437|2960048|60"]),
    ("Cebu", "CEB", 8, 0, {}, ["Cebu City|10.3157|123.8854|964169|17"]),
    ("Davao del Sur", "DAS", 8, 0, {}, ["Davao City|7.1907|125.4553|1776949|22"]),
])

# ---- Oceania
nation(name="Australia", short="Australia", abbr="AUS", dem="Australian", korean="호주", continent=5,
       bbqual=2, tz=10, dst=1, lang={1: 90, 5: 4, 7: 3, 8: 3}, etid=1, capital="Canberra", states=[
    ("Australian Capital Territory", "ACT", 10, 1, {}, ["Canberra|-35.2809|149.1300|456692|578"]),
    ("New South Wales", "NSW", 10, 1, {}, ["Sydney|-33.8688|151.2093|5312163|58", "Newcastle|-32.9283|151.7817|322278|10", "Blacktown|-33.7710|150.9063|396776|50"]),
    ("Victoria", "VIC", 10, 1, {}, ["Melbourne|-37.8136|144.9631|5078193|31", "Geelong|-38.1499|144.3617|271057|10", "Ballarat|-37.5622|143.8503|113763|435"]),
    ("Queensland", "QLD", 10, 0, {}, ["Brisbane|-27.4698|153.0251|2560720|27", "Gold Coast|-28.0167|153.4000|709495|10", "Cairns|-16.9186|145.7781|153952|3"]),
    ("South Australia", "SA", 9.5, 1, {}, ["Adelaide|-34.9285|138.6007|1387290|50"]),
    ("Western Australia", "WA", 8, 0, {}, ["Perth|-31.9505|115.8605|2141834|31"]),
    ("Tasmania", "TAS", 10, 1, {}, ["Hobart|-42.8821|147.3272|251047|10"]),
    ("Northern Territory", "NT", 9.5, 0, {}, ["Darwin|-12.4634|130.8456|147255|30"]),
])

nation(name="New Zealand", short="New Zealand", abbr="NZL", dem="New Zealander", korean="뉴질랜드",
       continent=5, bbqual=1, tz=12, dst=1, lang={1: 100}, etid=1, capital="Wellington", states=[
    ("Wellington", "WGN", 12, 1, {}, ["Wellington|-41.2865|174.7762|212700|20"]),
    ("Auckland", "AUK", 12, 1, {}, ["Auckland|-36.8485|174.7633|1693000|40"]),
    ("Canterbury", "CAN", 12, 1, {}, ["Christchurch|-43.5321|172.6362|389300|10"]),
])

# ---- Europe
nation(name="Netherlands", short="Netherlands", abbr="NED", dem="Dutch", korean="네덜란드",
       continent=3, bbqual=2, tz=1, dst=1, lang={6: 96, 16: 2, 1: 2}, etid=6, capital="Amsterdam", states=[
    ("North Holland", "NH", 1, 1, {}, ["Amsterdam|52.3676|4.9041|921402|0", "Haarlem|52.3874|4.6462|162543|5", "Hoofddorp|52.3061|4.6907|77885|0"]),
    ("South Holland", "ZH", 1, 1, {}, ["The Hague|52.0705|4.3007|552995|1", "Rotterdam|51.9244|4.4777|655468|0", "Dordrecht|51.8133|4.6901|121093|1"]),
    ("Utrecht", "UT", 1, 1, {}, ["Utrecht|52.0907|5.1214|361924|5"]),
    ("North Brabant", "NB", 1, 1, {}, ["Eindhoven|51.4416|5.4697|238326|17", "Oosterhout|51.6448|4.8597|56000|5"]),
    ("Gelderland", "GE", 1, 1, {}, ["Nijmegen|51.8126|5.8372|179073|20", "Arnhem|51.9851|5.8987|164096|13"]),
])

nation(name="Italy", short="Italy", abbr="ITA", dem="Italian", korean="이탈리아", continent=3,
       bbqual=2, tz=1, dst=1, lang={7: 100}, etid=7, capital="Rome", states=[
    ("Lazio", "LAZ", 1, 1, {}, ["Rome|41.9028|12.4964|2761632|21", "Nettuno|41.4573|12.6611|50000|10"]),
    ("Emilia-Romagna", "EMR", 1, 1, {}, ["Bologna|44.4949|11.3426|390636|54", "Parma|44.8015|10.3279|198292|55", "Rimini|44.0678|12.5695|150630|6"]),
    ("Lombardy", "LOM", 1, 1, {}, ["Milan|45.4642|9.1900|1371498|120"]),
    ("Tuscany", "TOS", 1, 1, {}, ["Florence|43.7696|11.2558|366927|50", "Grosseto|42.7635|11.1124|81928|10"]),
    ("Veneto", "VEN", 1, 1, {}, ["Venice|45.4408|12.3155|254661|1", "Padua|45.4064|11.8768|209420|12", "Verona|45.4384|10.9916|255131|59"]),
    ("Campania", "CAM", 1, 1, {}, ["Naples|40.8518|14.2681|914758|17"]),
    ("San Marino area", "SMA", 1, 1, {}, ["Serravalle|43.9694|12.4811|10000|136"]),
])

nation(name="Germany", short="Germany", abbr="GER", dem="German", korean="독일", continent=3,
       bbqual=1, tz=1, dst=1, lang={8: 100}, etid=8, capital="Berlin", states=[
    ("Berlin", "BE", 1, 1, {}, ["Berlin|52.5200|13.4050|3755251|34"]),
    ("Bavaria", "BY", 1, 1, {}, ["Munich|48.1351|11.5820|1512491|519", "Regensburg|49.0134|12.1016|153094|343"]),
    ("Hesse", "HE", 1, 1, {}, ["Wiesbaden|50.0782|8.2398|278950|115", "Frankfurt|50.1109|8.6821|773068|112"]),
    ("North Rhine-Westphalia", "NW", 1, 1, {}, ["Düsseldorf|51.2277|6.7735|629047|38", "Cologne|50.9375|6.9603|1084831|53", "Solingen|51.1652|7.0671|159245|220", "Bonn|50.7374|7.0982|336465|60"]),
    ("Hamburg", "HH", 1, 1, {}, ["Hamburg|53.5511|9.9937|1892122|6"]),
    ("Baden-Württemberg", "BW", 1, 1, {}, ["Stuttgart|48.7758|9.1829|632865|245", "Mannheim|49.4875|8.4660|315554|97", "Heidenheim|48.6764|10.1536|50000|491"]),
])

nation(name="Spain", short="Spain", abbr="ESP", dem="Spanish", korean="스페인", continent=3,
       bbqual=1, tz=1, dst=1, lang={2: 100}, etid=2, capital="Madrid", states=[
    ("Community of Madrid", "MD", 1, 1, {}, ["Madrid|40.4168|-3.7038|3332035|667"]),
    ("Catalonia", "CT", 1, 1, {}, ["Barcelona|41.3851|2.1734|1660122|12", "Sant Boi de Llobregat|41.3436|2.0366|84000|20"]),
    ("Valencian Community", "VC", 1, 1, {}, ["Valencia|39.4699|-0.3763|807693|15"]),
    ("Canary Islands", "CN", 0, 1, {}, ["Santa Cruz de Tenerife|28.4636|-16.2518|209194|4"]),
])

nation(name="France", short="France", abbr="FRA", dem="French", korean="프랑스", continent=3,
       bbqual=1, tz=1, dst=1, lang={9: 100}, etid=9, capital="Paris", states=[
    ("Île-de-France", "IDF", 1, 1, {}, ["Paris|48.8566|2.3522|2102650|35", "Montigny-le-Bretonneux|48.7711|2.0333|33000|160"]),
    ("Auvergne-Rhône-Alpes", "ARA", 1, 1, {}, ["Lyon|45.7640|4.8357|522250|173"]),
    ("Occitanie", "OCC", 1, 1, {}, ["Toulouse|43.6047|1.4442|504078|141", "Montpellier|43.6108|3.8767|302454|27"]),
    ("Provence-Alpes-Côte d'Azur", "PAC", 1, 1, {}, ["Marseille|43.2965|5.3698|873076|12"]),
])

nation(name="United Kingdom", short="Great Britain", abbr="GBR", dem="British", korean="영국",
       continent=3, bbqual=1, tz=0, dst=1, lang={1: 100}, etid=1, capital="London", states=[
    ("England", "ENG", 0, 1, {}, ["London|51.5074|-0.1278|8982000|11", "Birmingham|52.4862|-1.8904|1144900|140", "Manchester|53.4808|-2.2426|552858|38", "Liverpool|53.4084|-2.9916|498042|70"]),
    ("Scotland", "SCT", 0, 1, {}, ["Edinburgh|55.9533|-3.1883|527620|47", "Glasgow|55.8642|-4.2518|635640|40"]),
    ("Wales", "WLS", 0, 1, {}, ["Cardiff|51.4816|-3.1791|362756|16"]),
    ("Northern Ireland", "NIR", 0, 1, {}, ["Belfast|54.5973|-5.9301|345006|10"]),
])

nation(name="Czech Republic", short="Czechia", abbr="CZE", dem="Czech", korean="체코", continent=3,
       bbqual=2, tz=1, dst=1, lang={10: 100}, etid=10, capital="Prague", states=[
    ("Prague", "PR", 1, 1, {}, ["Prague|50.0755|14.4378|1357326|235"]),
    ("South Moravian", "JM", 1, 1, {}, ["Brno|49.1951|16.6068|382405|237"]),
    ("Olomouc", "OL", 1, 1, {}, ["Olomouc|49.5938|17.2509|100154|219"]),
    ("Zlín", "ZL", 1, 1, {}, ["Zlín|49.2265|17.6707|74935|230"]),
    ("Central Bohemian", "ST", 1, 1, {}, ["Kladno|50.1473|14.1029|69000|381"]),
])

nation(name="Israel", short="Israel", abbr="ISR", dem="Israeli", korean="이스라엘", continent=4,
       bbqual=1, tz=2, dst=1, lang={12: 100}, etid=12, capital="Jerusalem", states=[
    ("Jerusalem District", "JM", 2, 1, {}, ["Jerusalem|31.7683|35.2137|971800|754"]),
    ("Tel Aviv District", "TA", 2, 1, {}, ["Tel Aviv|32.0853|34.7818|467875|5"]),
    ("Central District", "HM", 2, 1, {}, ["Petah Tikva|32.0840|34.8878|247956|50"]),
])

# ---- Africa
nation(name="South Africa", short="South Africa", abbr="RSA", dem="South African", korean="남아프리카 공화국",
       continent=6, bbqual=1, tz=2, dst=0, lang={1: 60, 15: 40}, etid=1, capital="Pretoria", states=[
    ("Gauteng", "GP", 2, 0, {}, ["Pretoria|-25.7479|28.2293|741651|1339", "Johannesburg|-26.2041|28.0473|5635127|1753"]),
    ("Western Cape", "WC", 2, 0, {}, ["Cape Town|-33.9249|18.4241|4618000|25"]),
    ("KwaZulu-Natal", "KZN", 2, 0, {}, ["Durban|-29.8587|31.0218|3442361|8"]),
])

# Regions by state abbreviations of the United States, or by nation names.
US_REGIONS = [
    ("USA - Northeast", 1, ["CT", "DE", "ME", "MD", "MA", "NH", "NJ", "NY", "PA", "RI", "VT", "DC"]),
    ("USA - Southeast", 2, ["AL", "FL", "GA", "KY", "MS", "NC", "SC", "TN", "VA", "WV", "AR", "LA"]),
    ("USA - Midwest", 3, ["IL", "IN", "IA", "KS", "MI", "MN", "MO", "NE", "ND", "OH", "SD", "WI"]),
    ("USA - Southwest", 4, ["AZ", "NM", "OK", "TX", "NV"]),
    ("USA - West", 5, ["AK", "CA", "CO", "HI", "ID", "MT", "OR", "UT", "WA", "WY"]),
]
NATION_REGIONS = [
    ("Caribbean", 6, ["Cuba", "Dominican Republic", "Puerto Rico", "Curaçao", "Aruba", "Bahamas", "Jamaica"]),
    ("Latin America", 7, ["Mexico", "Cuba", "Dominican Republic", "Puerto Rico", "Panama", "Nicaragua",
                          "Colombia", "Venezuela", "Curaçao", "Aruba", "Brazil"]),
    ("Pacific Rim", 8, ["Japan", "South Korea", "Taiwan", "China", "Philippines", "Australia", "New Zealand"]),
    ("Europe", 9, ["Netherlands", "Italy", "Germany", "Spain", "France", "United Kingdom", "Czech Republic"]),
    ("North America", 10, ["United States", "Canada"]),
]
AUTO_REGIONS = [f"AUTO-REGION: Vavuderu Quality {q} Nations" for q in range(6)] + \
               [f"AUTO-REGION: Vavuderu Quality {q}+ Nations" for q in range(1, 5)]


# Schools (nation: United States): name, city, state, nickname, association,
# conference, type (1 college, 2 junior college), competition 1-5,
# selection frequency 1-10, latitude, longitude.
SCHOOLS = [
    ("Louisiana State University", "Baton Rouge", "LA", "Tigers", "NCAA", "SEC", 1, 5, 9, 30.4133, -91.1800),
    ("Vanderbilt University", "Nashville", "TN", "Commodores", "NCAA", "SEC", 1, 5, 9, 36.1447, -86.8027),
    ("University of Florida", "Gainesville", "FL", "Gators", "NCAA", "SEC", 1, 5, 9, 29.6436, -82.3549),
    ("University of Texas", "Austin", "TX", "Longhorns", "NCAA", "SEC", 1, 5, 9, 30.2849, -97.7341),
    ("Texas A&M University", "College Station", "TX", "Aggies", "NCAA", "SEC", 1, 5, 8, 30.6187, -96.3365),
    ("University of Arkansas", "Fayetteville", "AR", "Razorbacks", "NCAA", "SEC", 1, 5, 8, 36.0687, -94.1748),
    ("University of Mississippi", "Oxford", "MS", "Rebels", "NCAA", "SEC", 1, 5, 7, 34.3650, -89.5380),
    ("Mississippi State University", "Starkville", "MS", "Bulldogs", "NCAA", "SEC", 1, 5, 7, 33.4552, -88.7944),
    ("University of South Carolina", "Columbia", "SC", "Gamecocks", "NCAA", "SEC", 1, 5, 7, 33.9940, -81.0300),
    ("University of Tennessee", "Knoxville", "TN", "Volunteers", "NCAA", "SEC", 1, 5, 8, 35.9544, -83.9295),
    ("Stanford University", "Stanford", "CA", "Cardinal", "NCAA", "ACC", 1, 5, 8, 37.4275, -122.1697),
    ("University of Miami", "Coral Gables", "FL", "Hurricanes", "NCAA", "ACC", 1, 5, 8, 25.7215, -80.2793),
    ("Florida State University", "Tallahassee", "FL", "Seminoles", "NCAA", "ACC", 1, 5, 8, 30.4419, -84.2985),
    ("Clemson University", "Clemson", "SC", "Tigers", "NCAA", "ACC", 1, 5, 7, 34.6834, -82.8374),
    ("University of North Carolina", "Chapel Hill", "NC", "Tar Heels", "NCAA", "ACC", 1, 5, 8, 35.9049, -79.0469),
    ("Wake Forest University", "Winston-Salem", "NC", "Demon Deacons", "NCAA", "ACC", 1, 5, 7, 36.1335, -80.2773),
    ("University of Virginia", "Charlottesville", "VA", "Cavaliers", "NCAA", "ACC", 1, 5, 7, 38.0336, -78.5080),
    ("Arizona State University", "Tempe", "AZ", "Sun Devils", "NCAA", "Big 12", 1, 4, 7, 33.4242, -111.9281),
    ("University of Arizona", "Tucson", "AZ", "Wildcats", "NCAA", "Big 12", 1, 4, 7, 32.2319, -110.9501),
    ("Oklahoma State University", "Stillwater", "OK", "Cowboys", "NCAA", "Big 12", 1, 4, 7, 36.1270, -97.0737),
    ("Texas Christian University", "Fort Worth", "TX", "Horned Frogs", "NCAA", "Big 12", 1, 4, 7, 32.7096, -97.3628),
    ("Texas Tech University", "Lubbock", "TX", "Red Raiders", "NCAA", "Big 12", 1, 4, 7, 33.5843, -101.8783),
    ("University of California, Los Angeles", "Los Angeles", "CA", "Bruins", "NCAA", "Big Ten", 1, 4, 7, 34.0689, -118.4452),
    ("University of Michigan", "Ann Arbor", "MI", "Wolverines", "NCAA", "Big Ten", 1, 4, 6, 42.2780, -83.7382),
    ("Oregon State University", "Corvallis", "OR", "Beavers", "NCAA", "Pac-12", 1, 4, 7, 44.5638, -123.2794),
    ("California State University, Fullerton", "Fullerton", "CA", "Titans", "NCAA", "Big West", 1, 4, 6, 33.8829, -117.8869),
    ("Coastal Carolina University", "Conway", "SC", "Chanticleers", "NCAA", "Sun Belt", 1, 4, 6, 33.7963, -79.0115),
    ("San Jacinto College", "Pasadena", "TX", "Ravens", "NJCAA", "Region XIV", 2, 3, 6, 29.6614, -95.1497),
    ("College of Southern Nevada", "Henderson", "NV", "Coyotes", "NJCAA", "Scenic West", 2, 3, 6, 36.0114, -115.0364),
    ("Chipola College", "Marianna", "FL", "Indians", "NJCAA", "Panhandle", 2, 3, 5, 30.7935, -85.2313),
    ("McLennan Community College", "Waco", "TX", "Highlanders", "NJCAA", "Region V", 2, 3, 5, 31.5813, -97.1227),
    ("Iowa Western Community College", "Council Bluffs", "IA", "Reivers", "NJCAA", "Region XI", 2, 3, 5, 41.2286, -95.8412),
]


def write_schools(usa_id):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!-- Generated by _make_world_default.py: edit the script, not this file. -->',
           "<SCHOOLS>"]
    for n, (name, city, state, nick, asso, conf, kind, comp, freq, lat, lng) in enumerate(SCHOOLS, 1):
        out.append("  <SCHOOL " + attrs(id=n, type=kind, comp=comp, freq=freq, lat=lat, lng=lng, nid=usa_id) + ">")
        for tag, value in (("NAME", name), ("CITY", city), ("STATE_ABBR", state), ("NICK", nick),
                           ("ASSO", asso), ("CONF", conf)):
            out.append(f"    <{tag}>{escape(value)}</{tag}>")
        out.append("  </SCHOOL>")
    out.append("</SCHOOLS>")
    with open(SCHOOLS_OUT, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print(SCHOOLS_OUT, len(SCHOOLS), "schools")


def attrs(**kw):
    return " ".join(f"{k}={quoteattr(str(v))}" for k, v in kw.items() if v is not None)


def fmt_zone(z):
    return ("%g" % z)


def main():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!-- Generated by _make_world_default.py: edit the script, not this file. -->',
           '<WORLD version="3" second_nation_rand="0.25">']
    for lid, name, kname, af, asn, ei, ca, hi in LANGUAGES:
        assert af + asn + ei + ca + hi == 1000, name
        out.append("  <ETHNICITY " + attrs(id=lid, name=name, african=af, asian=asn,
                                          east_indian=ei, caucasian=ca, hispanic=hi) + "/>")
    nation_ids = {}
    state_ids = {}
    next_nation = next_state = next_city = 1
    counts = {"nations": 0, "states": 0, "cities": 0}
    for cid, cname, cabbr, cdem, ckor, clang in CONTINENTS:
        out.append("  <CONTINENT " + attrs(id=cid, name=cname, abbr=cabbr, dem=cdem, name_korean=ckor,
                                           etid=clang) + ">")
        out.append("    <ETHN_PCT " + attrs(etid=clang, pct=100) + "/>")
        for n in NATIONS:
            if n["continent"] != cid:
                continue
            nid = next_nation
            next_nation += 1
            nation_ids[n["name"]] = nid
            counts["nations"] += 1
            capital_id = None
            body = []
            for sname, sabbr, stz, sdst, slang, cities in n["states"]:
                sid = next_state
                next_state += 1
                counts["states"] += 1
                if n["name"] == "United States":
                    state_ids[sabbr] = sid
                body.append("      <STATE " + attrs(id=sid, name=sname, abbr=sabbr, time_zone=fmt_zone(stz),
                                                     observes_dst=sdst) + ">")
                for lid, pct in slang.items():
                    body.append("        <ETHN_PCT " + attrs(etid=lid, pct=pct) + "/>")
                seen = set()
                for line in cities:
                    parts = line.split("|")
                    cname_, lat, lon, pop, alt = parts[:5]
                    if cname_ in seen:
                        continue
                    seen.add(cname_)
                    tz = float(parts[5]) if len(parts) > 5 else None
                    dst = int(parts[6]) if len(parts) > 6 else (sdst if tz is not None else None)
                    city_id = next_city
                    next_city += 1
                    counts["cities"] += 1
                    if cname_ == n["capital"] and capital_id is None:
                        capital_id = city_id
                    body.append("        <CITY " + attrs(
                        id=city_id, name=cname_, pop=int(pop), lat=lat, long=lon,
                        altitude=int(round(int(alt) / 500.0)),
                        time_zone=fmt_zone(tz) if tz is not None else None,
                        observes_dst=dst if tz is not None else None) + "/>")
                body.append("      </STATE>")
            assert capital_id, n["name"]
            extra = {}
            if n.get("usa"):
                extra["this_is_the_usa"] = 1
            if n.get("hardcoded"):
                extra["use_hardcoded_ml_player_origins"] = 1
            out.append("    <NATION " + attrs(id=nid, name=n["name"], short=n["short"], abbr=n["abbr"],
                                              dem=n["dem"], name_korean=n["korean"], etid=n["etid"],
                                              gender=0, bbqual=n["bbqual"], time_zone=fmt_zone(n["tz"]),
                                              observes_dst=n["dst"], capid=capital_id, **extra) + ">")
            for lid, pct in n["lang"].items():
                out.append("      <ETHN_PCT " + attrs(etid=lid, pct=pct) + "/>")
            for sid_name, pct, use_name in n.get("second", []):
                out.append("      <SECOND_NATIONS " + attrs(id=sid_name, pct=pct, use_name=use_name) + "/>")
            out.extend(body)
            out.append("    </NATION>")
        out.append("  </CONTINENT>")
    # Second nations given by position 0 mean the Netherlands (resolved here).
    text = "\n".join(out)
    text = text.replace('<SECOND_NATIONS id="0"', '<SECOND_NATIONS id="%d"' % nation_ids["Netherlands"])
    out = [text]
    rid = 1
    for name, order, abbrs in US_REGIONS:
        out.append("  <REGION " + attrs(id=rid, name=name, sort_order=order) + ">")
        for a in abbrs:
            out.append("    <REGION_STATE " + attrs(id=state_ids[a]) + "/>")
        out.append("  </REGION>")
        rid += 1
    for name, order, names in NATION_REGIONS:
        out.append("  <REGION " + attrs(id=rid, name=name, sort_order=order) + ">")
        for nm in names:
            out.append("    <REGION_NATION " + attrs(id=nation_ids[nm]) + "/>")
        out.append("  </REGION>")
        rid += 1
    for name in AUTO_REGIONS:
        out.append("  <REGION " + attrs(id=rid, name=name) + "/>")
        rid += 1
    out.append("</WORLD>")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print(OUT, counts, "regions", rid - 1)
    write_schools(nation_ids["United States"])


main()
