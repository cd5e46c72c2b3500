{"format":"shader/1","name":"Editor/Colored","queue":2000,"props":{"_Color":["color",[1,1,1,1]]}}
